// Looks resolved by the draw list: a control's state picks its colours and moves and scales
// everything under it; toggles shift their knob while on; lengths come out in screen pixels.
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

class UILook : public UIFixture {
 protected:
  // Returns the first item with that name, as a reference into `items`. A call on a temporary list
  // is therefore good only within the same expression; to keep the item longer, hold the list in a
  // variable. A missing name fails the test but still returns the first item, so the list must not
  // be empty.
  const UIDrawItem& ItemOf(const std::vector<UIDrawItem>& items, const std::string& name) {
    for (const UIDrawItem& i : items) {
      if (i.element->name() == name) return i;
    }
    ADD_FAILURE() << name << " is not drawn";
    return items.front();
  }
};

TEST_F(UILook, PressedButtonTakesItsStateColourAndCarriesItsChildren) {
  UIRect* panel = Panel("Panel", {270.0f, 480.0f}, {400.0f, 400.0f});
  // The group's alpha reaches the button and its label through the hierarchy: both have alpha 1 of
  // their own and are expected at 1 * 0.5.
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // 100 x 50 centred at (270, 480); its label sits 10 px above its centre.
  Button* play = AddButton("Play", {270.0f, 480.0f}, {100.0f, 50.0f}, &panel->transform());
  play->look.enabled = true;
  play->look.normal.color = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
  // Chosen so that a tint would show: multiplied by the normal colour, green would be 0.5 * 0.25 =
  // 0.125, not the 0.25 expected below.
  play->look.pressed.color = glm::vec4(0.5f, 0.25f, 0.0f, 1.0f);
  play->look.pressed.offset = {0.0f, -4.0f};
  play->look.pressed.scale = 0.8f;
  auto* label = CreateUIElement("Label", &play->transform(), {20.0f, 20.0f})
                    ->gameObject()
                    ->AddComponent<Text>();
  label->transform().SetPosition({270.0f, 490.0f, 0.0f});
  label->color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
  Frames(1);
  EXPECT_EQ(ItemOf(CollectUIDrawList(), "Play").color, glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));

  UI::Press(*play->gameObject());
  Frames(1);
  const auto items = CollectUIDrawList();
  const UIDrawItem& face = ItemOf(items, "Play");
  EXPECT_EQ(face.color, glm::vec4(0.5f, 0.25f, 0.0f, 0.5f)) << "the state's colour, not a tint";
  // Scaled 0.8 about (270, 480), then down 4: 80 x 40 centred at (270, 476).
  EXPECT_EQ(face.corners[0], glm::vec2(230.0f, 456.0f));
  // Corners 0 and 2 are diagonal opposites, so together they fix size and centre: 270 ± 40 across,
  // 476 ± 20 up.
  EXPECT_EQ(face.corners[2], glm::vec2(310.0f, 496.0f));
  const UIDrawItem& text = ItemOf(items, "Label");
  EXPECT_EQ(text.color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)) << "captions keep their colour";
  // The midpoint of the diagonal is the label's centre. Its 10 px offset shrinks to 8 and the sink
  // of 4 is not scaled: 480 + 8 - 4 = 484.
  EXPECT_EQ((text.corners[0] + text.corners[2]) * 0.5f, glm::vec2(270.0f, 484.0f))
      << "10 px up, scaled, sunk";
}

TEST_F(UILook, ToggleShiftsItsKnobWhileOnAndFadesWhenDisabled) {
  UIRect* track = Panel("Track", {270.0f, 480.0f}, {80.0f, 40.0f});
  UIRect* knob = Panel("Knob", {250.0f, 480.0f}, {32.0f, 32.0f}, &track->transform());
  auto* toggle = track->gameObject()->AddComponent<Toggle>();
  toggle->look.enabled = true;
  toggle->look.on.color = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
  toggle->look.off.color = glm::vec4(0.3f, 0.3f, 0.3f, 1.0f);
  toggle->look.knob = knob->gameObject();
  // Off, the knob spans 234 to 266 on a track from 230 to 310; shifted by 40 it spans 274 to 306,
  // leaving the same 4 px margin at the other end.
  toggle->look.knobTravel = 40.0f;
  Frames(1);
  EXPECT_EQ(ItemOf(CollectUIDrawList(), "Knob").corners[0].x, 234.0f);
  EXPECT_EQ(ItemOf(CollectUIDrawList(), "Track").color, toggle->look.off.color);

  toggle->SetIsOn(true);
  // Disabling replaces only the alpha: the on state must still pick the green and keep the knob
  // shifted.
  toggle->interactable = false;
  Frames(1);
  const auto items = CollectUIDrawList();
  EXPECT_EQ(ItemOf(items, "Knob").corners[0].x, 274.0f);
  EXPECT_EQ(ItemOf(items, "Track").color, glm::vec4(0.0f, 1.0f, 0.0f, toggle->look.disabledAlpha));
}

TEST_F(UILook, LengthsComeOutInScreenPixelsWithTheRadiusCapped) {
  UIRect* card = Panel("Card", {270.0f, 480.0f}, {100.0f, 40.0f});
  card->transform().SetLocalScale({2.0f, 2.0f, 1.0f});  // drawn 200 x 80
  // A reference to the component's own look, so the writes below change what is drawn.
  ImageLook& look = card->gameObject()->GetComponent<Image>()->look;
  look.cornerRadius = 30.0f;  // 60 on screen, capped at half of 80
  look.borderWidth = 3.0f;
  look.shadow.offset = {0.0f, -5.0f};
  look.shadow.blur = 4.0f;
  look.shadow.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.5f);
  auto* caption = CreateUIElement("Caption", &card->transform(), {50.0f, 20.0f})
                      ->gameObject()
                      ->AddComponent<Text>();
  caption->color.a = 0.5f;
  caption->shadowColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.8f);
  caption->shadowOffset = {1.0f, -2.0f};
  Frames(1);
  const auto items = CollectUIDrawList();
  const ImageLook drawn = ItemOf(items, "Card").look;
  EXPECT_FLOAT_EQ(drawn.cornerRadius, 40.0f);
  // Border, shadow offset and blur take the card's scale of 2 directly; only the radius meets its
  // cap here.
  EXPECT_FLOAT_EQ(drawn.borderWidth, 6.0f);
  EXPECT_EQ(drawn.shadow.offset, glm::vec2(0.0f, -10.0f));
  EXPECT_FLOAT_EQ(drawn.shadow.blur, 8.0f);
  // A text's shadow comes out in the same look field as an image's, with the scale inherited from
  // the card.
  const ShadowLook& textShadow = ItemOf(items, "Caption").look.shadow;
  EXPECT_EQ(textShadow.offset, glm::vec2(2.0f, -4.0f));
  // The shadow's own alpha times the text's: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(textShadow.color.a, 0.4f) << "fades with its text";
}

}  // namespace
}  // namespace zv::test
