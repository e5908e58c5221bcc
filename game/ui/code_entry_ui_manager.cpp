/*
 * Keeps the code being entered in typedCode and redraws the field from it through Refresh. Keypad
 * and keyboard input both pass through OnClickKey, which holds the length limit, while a paste
 * replaces the whole code after its own checks. Play decodes what is held: a good code closes the
 * panel and starts the level, a bad one leaves the code in place with a message.
 */
#include "game/ui/code_entry_ui_manager.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/services/clipboard.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/level/level_code.h"
#include "game/ui/named_elements.h"

namespace zv {
namespace {

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

// What the line under the field says for each way a code can be wrong (terms).
const char* MessageTerm(LevelCodeError kind) {
  switch (kind) {
    case LevelCodeError::None:
      return "";
    case LevelCodeError::Empty:
      return "Code_Empty";
    case LevelCodeError::BadCharacter:
      return "Code_BadCharacter";
    case LevelCodeError::TooShort:
    case LevelCodeError::TooLong:
      return "Code_Length";
    case LevelCodeError::Check:
      return "Code_Check";
    case LevelCodeError::NotALevel:
      return "Code_NotALevel";
  }
  // Reached only by a value outside the listed kinds, as every case above returns.
  return "";
}

}  // namespace

void CodeEntryUIManager::UIMoiveIn() {
  // Cleared on opening, not on closing, and before Refresh, which draws from it.
  typedCode.clear();
  Refresh();
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayForward();
}

void CodeEntryUIManager::UIMoiveOut() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayBackwards();
}

bool CodeEntryUIManager::IsOpen() const {
  const GameObject* p = panel.get();
  return p && IsPanelOpen(p->transform());
}

void CodeEntryUIManager::OnClickKey(int symbol) {
  if (symbol < 0 || symbol >= level_code::kSymbols) return;
  // A full field ignores the press and returns before Refresh, so a message on show stays.
  if (typedCode.size() >= static_cast<std::size_t>(level_code::kLength)) return;
  typedCode += level_code::kAlphabet[static_cast<std::size_t>(symbol)];
  Refresh();
}

void CodeEntryUIManager::OnClickErase() {
  if (!typedCode.empty()) typedCode.pop_back();
  // Runs on an empty field too, because it also clears the message line.
  Refresh();
}

void CodeEntryUIManager::TypeText(const std::string& text) {
  for (const char c : text) {
    const int v = level_code::SymbolValue(c);
    // Going through OnClickKey applies the limit symbol by symbol: text that is too long is cut
    // off, not refused as a paste is.
    if (v >= 0) OnClickKey(v);
  }
}

void CodeEntryUIManager::Update() {
  if (!IsOpen()) return;
  // Typed text goes in before Backspace is handled. With ten symbols held, a new symbol and
  // Backspace in one frame make eleven, then ten again.
  if (const std::string& typed = Input::inputString(); !typed.empty()) TypeText(typed);
  if (Input::GetKeyDown(KeyCode::Backspace)) OnClickErase();
}

void CodeEntryUIManager::OnClickPaste() {
  const std::optional<std::string> text = ClipboardService::Get().GetText();
  if (!text || text->empty()) {
    Refresh(Localization::Translate("Code_PasteEmpty"));
    return;
  }
  bool bad = false;
  const std::string symbols = CodeSymbols(*text, &bad);
  if (bad) {
    Refresh(Localization::Translate("Code_BadCharacter"));
    return;
  }
  // A short paste is let through, so the player can type the rest; DecodeLevelCode judges it on
  // play. Each refusal here returns before typedCode is touched.
  if (symbols.size() > static_cast<std::size_t>(level_code::kLength) || symbols.empty()) {
    Refresh(Localization::Translate("Code_Length"));
    return;
  }
  typedCode = symbols;
  Refresh();
}

void CodeEntryUIManager::OnClickPlay() {
  const LevelCodeResult result = DecodeLevelCode(typedCode);
  if (!result.value) {
    Refresh(Localization::Translate(MessageTerm(result.kind)));
    return;
  }
  UIMoiveOut();
  if (GameManager* game = GameManager::instance()) game->StartCodedLevel(*result.value, {});
}

// Called without a message, this blanks the line, so the next accepted key, erase or paste removes
// an old error. Grouping is applied only to the text shown; typedCode stays ungrouped for the
// length check and decoding.
void CodeEntryUIManager::Refresh(const std::string& message) {
  if (Text* t = codeText.get()) {
    if (typedCode.empty()) {
      t->text = Localization::Translate("Code_Hint");
      t->color = hintColor;
    } else {
      t->text = GroupCodeSymbols(typedCode);
      t->color = typedColor;
    }
  }
  if (Text* m = messageText.get()) m->text = message;
}

void CodeEntryUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(panel);
  out.Add("closeButton", closeButton);
  out.Add("codeText", codeText);
  out.Add("messageText", messageText);
  out.AddList("keyButtons", keyButtons);
  out.Add("eraseButton", eraseButton);
  out.Add("pasteButton", pasteButton);
  out.Add("playButton", playButton);
}

}  // namespace zv
