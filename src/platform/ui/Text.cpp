// Text: fields and the cached parse.
#include "platform/ui/Text.h"

namespace platform {

// Describes the label's fields and serves its runs and line count from a cache. Both getters
// refresh first, comparing the inputs of the last parse with the current ones, so the public
// fields can be assigned directly.
STUNT_REGISTER_COMPONENT(Text, "Text")

const EnumInfo& DescribeEnum(TextAnchor*) {
  static const EnumInfo info{"TextAnchor",
                             {{"UpperLeft", 0},
                              {"UpperCenter", 1},
                              {"UpperRight", 2},
                              {"MiddleLeft", 3},
                              {"MiddleCenter", 4},
                              {"MiddleRight", 5},
                              {"LowerLeft", 6},
                              {"LowerCenter", 7},
                              {"LowerRight", 8}}};
  return info;
}

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v("text", text_);
  v("font", font);
  v("fontSize", fontSize);
  v("alignment", alignment);
  v("richText", richText);
}

void Text::Refresh() const {
  // The flag covers the first call, when an empty label could already match the stored defaults.
  if (parsed_ && parsedText_ == text_ && parsedColor_ == color && parsedRich_ == richText) return;
  lines_ = RichText::Parse(text_, color, richText, runs_);
  parsedText_ = text_;
  parsedColor_ = color;
  parsedRich_ = richText;
  parsed_ = true;
}

// Refers to the cache itself, which a later refresh rewrites.
const std::vector<TextRun>& Text::runs() const {
  Refresh();
  return runs_;
}

int Text::lineCount() const {
  Refresh();
  return lines_;
}

}  // namespace platform
