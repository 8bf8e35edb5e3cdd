#pragma once

#include <string>

#include "services/shelf/bitmap/BitmapAsset.h"

// The pictures, sound and typefaces that the shelf carries with it, by class name. The
// pictures are symbols of the asset library (symbols/shelf.json), the click is a sound of
// sounds/manifest.tsv, the typefaces are faces of fonts/fonts.tsv.
namespace org::tuv::utils::morebtn {

using org::tuv::utils::BitmapAsset;

inline const BitmapAsset UIShelf__back{"org.tuv.utils.morebtn.UIShelf__back", 1024, 548};
inline const BitmapAsset UIShelf__backHead{"org.tuv.utils.morebtn.UIShelf__backHead", 1024, 46};
inline const BitmapAsset UIShelf__shelf{"org.tuv.utils.morebtn.UIShelf__shelf", 1024, 228};
inline const BitmapAsset UIShelf__showBtn{"org.tuv.utils.morebtn.UIShelf__showBtn", 1024, 82};
inline const BitmapAsset UIShelf__showIcon{"org.tuv.utils.morebtn.UIShelf__showIcon", 21, 21};
inline const BitmapAsset UIShelf__hideIcon{"org.tuv.utils.morebtn.UIShelf__hideIcon", 21, 21};
inline const BitmapAsset IconTile__iconBack{"org.tuv.utils.morebtn.IconTile__iconBack", 194, 175};
inline const BitmapAsset IconTile__iconLightClass{"org.tuv.utils.morebtn.IconTile__iconLightClass",
                                                  214, 214};
inline const BitmapAsset IconTile__titleBack{"org.tuv.utils.morebtn.IconTile__titleBack", 195, 50};
inline const BitmapAsset UIMoreAlert__alertBack{"org.tuv.utils.morebtn.UIMoreAlert__alertBack", 341,
                                                182};

inline const std::string IconTile__sound = "org.tuv.utils.morebtn.IconTile__sound";

inline const std::string ShelfFont__font = "org.tuv.utils.morebtn.ShelfFont__font";
inline const std::string AlertFont__font = "org.tuv.utils.morebtn.AlertFont__font";

}  // namespace org::tuv::utils::morebtn
