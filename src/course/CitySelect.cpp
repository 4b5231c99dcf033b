// CitySelect: names of the course areas for content.
#include "course/CitySelect.h"

const platform::EnumInfo& DescribeEnum(CitySelect*) {
  static const platform::EnumInfo info{
      "CitySelect", {{"City", 0}, {"Desert", 1}, {"Beach", 2}, {"Forest", 3}, {"Bridge", 4}}};
  return info;
}
