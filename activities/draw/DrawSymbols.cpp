/*
 * Registers the tracing game's classes with the symbol table under their SYMBOL names, so that
 * library symbols of those names are built as these classes; the digit strip registers itself.
 */
#include "activities/draw/DrawSymbols.h"

#include "activities/draw/DrawNumber.h"
#include "activities/draw/DrawNumberIphone.h"
#include "activities/draw/Finger.h"
#include "activities/draw/HitPoint.h"
#include "activities/draw/MainDraw.h"
#include "assets/classes/DigitStrip.h"
#include "assets/classes/DrawTimelines.h"
#include "platform/display/Symbols.h"

namespace {

// Any T passed here must declare a static SYMBOL.
template <class T>
void reg() {
  platform::Symbols::registerClass<T>(T::SYMBOL);
}

}  // namespace

void registerDrawSymbols() {
  using namespace cls::interfaces::drawnumbers;
  using namespace Pipkin_fla;
  // The screen is made by the shell with its arguments, never by name.
  reg<DrawNumber>();
  reg<DrawNumberIphone>();
  reg<HitPoint>();
  reg<Finger>();
  reg<rays_mc_90>();
  reg<toad_drawing_mc_187>();
  reg<bird_drawing_mc_184>();
  registerDigitStrip();
}
