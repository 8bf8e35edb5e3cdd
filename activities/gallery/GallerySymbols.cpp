/*
 * Maps library symbol names to the classes that build them: the iPad strip, the iPhone pages and
 * bird, and three timeline clips named after their symbols. The digit strip registers through its
 * own call.
 */
#include "activities/gallery/GallerySymbols.h"

#include "activities/gallery/GaleryPages.h"
#include "assets/classes/DigitStrip.h"
#include "assets/classes/DrawTimelines.h"
#include "assets/classes/GalleryTimelines.h"
#include "platform/display/Symbols.h"

void registerGallerySymbols() {
  using namespace cls::interfaces::viewnumbers;
  using namespace Pipkin_fla;
  using platform::Symbols;
  Symbols::registerClass<GaleryIpad>(GaleryIpad::SYMBOL);
  Symbols::registerClass<PageIphone>(PageIphone::SYMBOL);
  Symbols::registerClass<BirdAnim>(BirdAnim::SYMBOL);
  Symbols::registerClass<bird_number_mc_219>(bird_number_mc_219::SYMBOL);
  Symbols::registerClass<bird_smal_numberl_1_mc_231>(bird_smal_numberl_1_mc_231::SYMBOL);
  Symbols::registerClass<toad_drawing_mc_187>(toad_drawing_mc_187::SYMBOL);
  registerDigitStrip();
}
