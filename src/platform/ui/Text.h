// Text: a label on the canvas. The text may carry rich-text tags (see RichText); the parsed
// runs are kept and parsed again only when the text or colour changes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
const EnumInfo& DescribeEnum(TextAnchor*);

class Text : public Graphic {
  STUNT_COMPONENT(Text, Graphic)

 public:
  void Reflect(FieldVisitor& v) override;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  /// Font name under content/fonts (the front end loads it); empty is the default font.
  std::string font;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;

  /// Runs of one colour and style, with their line numbers.
  const std::vector<TextRun>& runs() const;
  int lineCount() const;
  /// The text as shown: without tags, lines joined by "\n".
  std::string plainText() const { return RichText::Plain(runs()); }

 private:
  void Refresh() const;

  std::string text_;
  mutable std::vector<TextRun> runs_;
  mutable int lines_ = 1;
  mutable std::string parsedText_;
  mutable Color parsedColor_;
  mutable bool parsedRich_ = true;
  mutable bool parsed_ = false;
};

}  // namespace platform
