// BodyModel: the bevelled shell of a car body as a model document (content/models): a lofted
// hull whose cross-section is a box with its edges cut off, running from the tail to the nose,
// the bonnet sloping down to the nose and the boot to the tail, the ends drawn in; and the
// greenhouse on top of it, narrower and shorter at the roof than at its foot, the windscreen
// and rear window raked. Shapes come from the style's proportions; the shape numbers (slopes,
// bevel, rake) vary a little from car to car with the catalogue index, so no two cars of a
// style are quite the same.
#pragma once

#include <nlohmann/json.hpp>

namespace cargen {

/// A number as the generated files keep it: to a thousandth, never a negative zero.
double Round(double v);

struct BodyShape {
  double length, width, bottom, height;  // the hull: metres, `bottom` above the road
  double noseDrop, tailDrop;             // how far the bonnet and boot fall at the ends
  double bevel;                          // share of the smaller of height and width cut off
  double cabinLength, cabinWidth, cabinHeight, cabinOffset;  // cabinHeight 0: no greenhouse
  double rake;  // share of the cabin's length the screens lean in

  /// The style's numbers turned a little by the car's index.
  static BodyShape Vary(BodyShape base, int index);
};

class BodyModel {
 public:
  static nlohmann::ordered_json Hull(const BodyShape& s);
  /// The greenhouse, standing on the hull's top.
  static nlohmann::ordered_json Cabin(const BodyShape& s);
};

}  // namespace cargen
