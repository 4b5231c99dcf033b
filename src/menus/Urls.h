// Urls: one link per store platform (the rate-us panel's link set).
#pragma once

#include <string>

#include "platform/core/Reflection.h"

class Urls {
 public:
  void Reflect(platform::FieldVisitor& v);

  std::string Google;
  std::string Apple;
  std::string Amazon;
};
