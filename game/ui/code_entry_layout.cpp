/*
 * Puts the code entry's layout through a SceneFields visitor under its data keys, with ranges for
 * the type sizes and keypad numbers; the paste and play boxes are visited first, then checked for
 * press size.
 */
#include "game/ui/code_entry_layout.h"

namespace zv {
namespace {

constexpr double kMinType = 8.0, kMaxType = 200.0;

}  // namespace

void VisitSceneFields(SceneFields& f, CodeEntryLayout& l) {
  f("frame", l.frame);
  f("field", l.field);
  f("fieldTextSize", l.fieldTextSize, In(kMinType, kMaxType));
  f("fieldColor", l.fieldColor);
  f("hintColor", l.hintColor);
  f("message", l.message);
  f("messageSize", l.messageSize, In(kMinType, kMaxType));
  f("errorColor", l.errorColor);
  f.Object("keys", [&] {
    // At least one column, since KeyAt divides by this number.
    f("columns", l.keys.columns, In(1.0, 16.0));
    f("size", l.keys.size, In(44.0, 400.0));
    f("spacing", l.keys.spacing, In(44.0, 400.0));
    f("top", l.keys.top, In(-2000.0, 2000.0));
    f("textSize", l.keys.textSize, In(kMinType, kMaxType));
  });
  f("paste", l.paste);
  CheckPressable(f, "paste", l.paste);
  f("play", l.play);
  CheckPressable(f, "play", l.play);
  f("buttonTextSize", l.buttonTextSize, In(kMinType, kMaxType));
}

}  // namespace zv
