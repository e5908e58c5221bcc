// CodeEntryUIManager: the level-code entry, opened from the main menu's code entry. The player
// types a code on its keypad (or the keyboard), or pastes one; the play control reads it and,
// when it is good, closes the panel and plays that level beside the main progression
// (GameManager::StartCodedLevel). A code that is not good stays on the field and the line under
// it says why (too short, a typo or a swap, no level in it), so nothing typed is lost.
//
// On a keyboard the player types the code too (and pastes it with Ctrl+V); Enter presses the
// control the focus is on, which starts on play.
//
// The field holds at most a code's eleven symbols, written in groups as the game writes codes;
// pasting takes a code from the clipboard, dashes, spaces and lower case included, and refuses
// text with anything else in it (leaving the field as it was). Every element is a UI model
// object set by the scene builder (code_entry_ui.cpp) and may be empty. Main thread only.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class GameObject;
class Button;
class Text;

class CodeEntryUIManager : public Singleton<CodeEntryUIManager> {
  ZV_COMPONENT(CodeEntryUIManager)

 public:
  CodeEntryUIManager() = default;
  CodeEntryUIManager(const CodeEntryUIManager&) = default;

  // ---- scene elements ----
  Ref<GameObject> panel;  // carries a Move ElementAnimation (forward = in)
  Ref<Button> closeButton;
  Ref<Text> codeText;
  Ref<Text> messageText;
  std::vector<Ref<Button>> keyButtons;  // one per symbol, in the alphabet's order
  Ref<Button> eraseButton;
  Ref<Button> pasteButton;
  Ref<Button> playButton;
  // The look of the field's text: typed, and the hint while empty (scene data).
  glm::vec4 typedColor{1.0f};
  glm::vec4 hintColor{0.6f, 0.6f, 0.8f, 1.0f};

  // The symbols typed so far, upper case, no dashes.
  std::string typedCode;

  // Opens with an empty field.
  void UIMoiveIn();
  void UIMoiveOut();
  bool IsOpen() const;
  void OnClickKey(int symbol);
  void OnClickErase();
  void OnClickPaste();
  void OnClickPlay();
  // Typed text from the keyboard: each symbol is added while there is room; other characters
  // (dashes, spaces) are passed over.
  void TypeText(const std::string& text);

  // While open: the keyboard's typed text (and Ctrl+V's paste) goes into the field, Backspace
  // takes a symbol back.
  void Update() override;

  // Every UI field above by its name (named_elements.h); the panel is the own panel.
  void NamedElements(NamedElementList& out) const;

 private:
  void Refresh(const std::string& message = std::string());
};

}  // namespace zv
