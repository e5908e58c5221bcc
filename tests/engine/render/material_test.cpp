// Materials, renderers' shared and per-instance materials, lights and the scene's sky.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace zv {
namespace {

// ---- material properties -----------------------------------------------------------------------

struct PropertyCase {
  // Names the case in the test's name, so it must be unique and use characters gtest accepts
  // there.
  const char* name;
  std::function<void(Material&)> write;
  std::function<void(const Material&)> check;
  friend void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }
};

// The tint is absent rather than white, so code can tell an unset property from one set to white.
TEST(Material, NewOneIsOpaqueWhiteWithoutTexture) {
  const Material m;
  EXPECT_EQ(m.color(), glm::vec4(1.0f));
  EXPECT_TRUE(m.mainTexture().empty());
  EXPECT_FALSE(m.HasColor(Material::kTintColor));
  EXPECT_EQ(m.blendMode(), BlendMode::Alpha);
}

class MaterialProperties : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(MaterialProperties, ReadBackWhatWasWritten) {
  // Starts with a shader and blend mode that differ from those the last case writes, so that case
  // proves a real change.
  Material m("Flash", "Particles/Additive", BlendMode::Additive);
  // Taken after construction, so the version must grow because of the write itself and not because
  // of the initial values.
  const auto before = m.version();
  GetParam().write(m);
  EXPECT_GT(m.version(), before) << "every write must move the version";
  GetParam().check(m);
}

const PropertyCase kPropertyCases[] = {
    {"MainColourIsTheColorProperty",
     [](Material& m) { m.SetColor(glm::vec4(0.1f, 0.2f, 0.3f, 0.4f)); },
     [](const Material& m) { EXPECT_EQ(m.GetColor("_Color"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f)); }},
    {"TintColourByName",
     [](Material& m) { m.SetColor(Material::kTintColor, glm::vec4(0.992f, 0.294f, 0.231f, 0.2f)); },
     [](const Material& m) {
       EXPECT_TRUE(m.HasProperty("_TintColor"));
       EXPECT_EQ(m.GetColor("_TintColor"), glm::vec4(0.992f, 0.294f, 0.231f, 0.2f));
       EXPECT_EQ(m.color(), glm::vec4(1.0f)) << "the main colour is a different property";
     }},
    {"SettingTwiceReplaces",
     [](Material& m) {
       m.SetColor("_EmissionColor", glm::vec4(1.0f));
       m.SetColor("_EmissionColor", glm::vec4(0.5f));
     },
     [](const Material& m) {
       EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.5f));
       // A new material already holds _Color, and the second write replaces the entry instead of
       // adding a third.
       EXPECT_EQ(m.colors().size(), 2u);  // _Color and _EmissionColor
     }},
    {"FloatsWithFallback", [](Material& m) { m.SetFloat("_Glow", 2.5f); },
     [](const Material& m) {
       EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 2.5f);
       // A missing float returns the caller's fallback, and asking for it does not create the
       // property.
       EXPECT_FLOAT_EQ(m.GetFloat("_Missing", -1.0f), -1.0f);
       EXPECT_FALSE(m.HasFloat("_Missing"));
     }},
    {"MainTextureLoadedTakesItsName",
     [](Material& m) { m.SetMainTexture(Texture::Solid("TitleTexture3", 2, 2, glm::vec4(1.0f))); },
     [](const Material& m) {
       EXPECT_EQ(m.mainTexture().name, "TitleTexture3");
       // Stops this check before the pointer is dereferenced on the next line if no pixels are
       // attached.
       ASSERT_TRUE(m.GetTexture("_MainTex").texture);
       EXPECT_EQ(m.GetTexture("_MainTex").texture->width, 2);
     }},
    {"NamedTextureWithoutPixels",
     [](Material& m) { m.SetTexture("_NoiseTex", std::string("noise")); },
     [](const Material& m) {
       EXPECT_EQ(m.GetTexture("_NoiseTex").name, "noise");
       // A texture may be known by name alone: the reference is not empty, yet its pixel pointer
       // is null, so users must test the pointer before reading pixels.
       EXPECT_FALSE(m.GetTexture("_NoiseTex").texture);
       EXPECT_TRUE(m.GetTexture("_Other").empty());
     }},
    {"BlendModeAndShader",
     [](Material& m) {
       m.SetBlendMode(BlendMode::Alpha);
       m.SetShader("Sprites/Default");
     },
     [](const Material& m) {
       EXPECT_EQ(m.blendMode(), BlendMode::Alpha);
       EXPECT_EQ(m.shader(), "Sprites/Default");
     }},
};

INSTANTIATE_TEST_SUITE_P(Render, MaterialProperties, ::testing::ValuesIn(kPropertyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- shared and per-instance materials ---------------------------------------------------------

TEST(RendererMaterial, TintingOneInstanceLeavesTheSharedMaterialAndOthersAlone) {
  Engine engine;
  auto planetLook = std::make_shared<Material>("Planet");
  auto* a = engine.scene().CreateObject("A")->AddComponent<MeshRenderer>(MeshShape::Planet, 2);
  auto* b = engine.scene().CreateObject("B")->AddComponent<MeshRenderer>(MeshShape::Planet, 2);
  a->SetSharedMaterial(planetLook);
  b->SetSharedMaterial(planetLook);

  // The first call to material() gives this renderer its own copy, and the colour is written
  // there. Code that only wants to read should use sharedMaterial(), which makes no copy.
  a->material().SetColor(glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(a->hasInstanceMaterial());
  EXPECT_EQ(a->material().color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(planetLook->color(), glm::vec4(1.0f));
  EXPECT_EQ(b->sharedMaterial(), planetLook);
  EXPECT_NE(a->sharedMaterial(), planetLook) << "after instancing, the renderer uses its copy";
  EXPECT_EQ(a->material().name(), "Planet");

  // Later calls keep the same copy; editing the shared one reaches b only.
  Material* copy = &a->material();
  EXPECT_EQ(&a->material(), copy);
  planetLook->SetColor(Material::kTintColor, glm::vec4(0.5f));
  EXPECT_EQ(b->sharedMaterial()->GetColor(Material::kTintColor), glm::vec4(0.5f));
  // The copy was taken before the shared material gained its tint, and no link remains between
  // them, so later edits to the shared one do not arrive here.
  EXPECT_FALSE(a->material().HasColor(Material::kTintColor));

  // Assigning a shared material discards the instance copy, so the pointer taken above must not be
  // used after this.
  a->SetSharedMaterial(planetLook);
  EXPECT_FALSE(a->hasInstanceMaterial());
  EXPECT_EQ(a->sharedMaterial(), planetLook);
}

TEST(RendererMaterial, CopiesFromATemplateTintSeparately) {
  Engine engine;
  GameObject* tmpl = engine.scene().CreateTemplate("Ship");
  auto* r = tmpl->AddComponent<MeshRenderer>(MeshShape::Ship, 3);
  r->SetSharedMaterial(std::make_shared<Material>("Hull"));
  r->sortingOrder = 4;
  // Done before instantiating, so the template holds its own instance material and the copy has to
  // take over that tint, not the plain shared one.
  r->material().SetColor(Material::kTintColor, glm::vec4(0, 1, 0, 1));  // the template's own tint

  GameObject* copy = Instantiate(tmpl);
  auto* cr = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(cr->shape, MeshShape::Ship);
  EXPECT_EQ(cr->variant, 3);
  EXPECT_EQ(cr->sortingOrder, 4);
  EXPECT_EQ(cr->sharedMaterial()->GetColor(Material::kTintColor), glm::vec4(0, 1, 0, 1));
  // The new object must not write through to the template, otherwise tinting one ship would
  // recolour those made from it later.
  cr->material().SetColor(Material::kTintColor, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(r->material().GetColor(Material::kTintColor), glm::vec4(0, 1, 0, 1));
}

TEST(RendererMaterial, MaterialWithoutASharedOneIsAFreshDefault) {
  Engine engine;
  auto* r = engine.scene().CreateObject("Bar")->AddComponent<MeshRenderer>(MeshShape::Cube);
  EXPECT_FALSE(r->sharedMaterial());
  // With nothing to copy, material() creates a default one, and sharedMaterial() returns that same
  // material from then on.
  r->material().SetColor(glm::vec4(0.2f));
  ASSERT_TRUE(r->sharedMaterial());
  EXPECT_EQ(r->sharedMaterial()->color(), glm::vec4(0.2f));
}

// Visibility combines several conditions: the component's own flag, the activity of its object and
// all parents, and being in the live scene. A renderer on a template is hidden even though nothing
// has disabled it.
TEST(RendererVisibility, FollowsEnabledFlagActivationAndTemplates) {
  Engine engine;
  GameObject* parent = engine.scene().CreateObject("P");
  auto* r = engine.scene().CreateObject("R", &parent->transform())->AddComponent<SpriteRenderer>();
  EXPECT_TRUE(r->isVisible());
  r->SetEnabled(false);
  EXPECT_FALSE(r->isVisible());
  r->SetEnabled(true);
  // The renderer's own object stays active; switching off the parent is enough to hide it.
  parent->SetActive(false);
  EXPECT_FALSE(r->isVisible());
  EXPECT_FALSE(engine.scene().CreateTemplate("T")->AddComponent<MeshRenderer>()->isVisible());
}

// ---- lights ----------------------------------------------------------------------------------

TEST(Light, DirectionalIsEvenPointFadesToItsRangeOffIsDark) {
  Engine engine;
  auto* sun = engine.scene().CreateObject("Sun")->AddComponent<Light>(LightType::Directional);
  sun->intensity = 3.0f;
  sun->color = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
  // Colour times intensity: 3 * (1, 0.5, 0) = (3, 1.5, 0). The distant point shows that position
  // does not matter for a directional light.
  EXPECT_EQ(sun->IlluminationAt({100, 0, 0}), glm::vec3(3.0f, 1.5f, 0.0f));

  auto* lamp = engine.scene().CreateObject("Lamp")->AddComponent<Light>(LightType::Point);
  lamp->transform().SetPosition({0, 10, 0});
  lamp->range = 4.0f;
  EXPECT_EQ(lamp->IlluminationAt({0, 10, 0}), glm::vec3(1.0f));
  // One unit away with a range of 4 leaves 1 - 1 / 4 = 0.75 of the light. The point 10 units away,
  // beyond the range, gets exactly none.
  EXPECT_NEAR(lamp->IlluminationAt({0, 11, 0}).x, 0.75f, 1e-6f);
  EXPECT_EQ(lamp->IlluminationAt({0, 20, 0}), glm::vec3(0.0f));

  // A light that is off returns black from IlluminationAt, even at its own position, so callers
  // can add up lights without checking first.
  lamp->gameObject()->SetActive(false);
  EXPECT_EQ(lamp->IlluminationAt({0, 10, 0}), glm::vec3(0.0f));
  sun->SetEnabled(false);
  EXPECT_FALSE(sun->isOn());
}

// ---- sky -------------------------------------------------------------------------------------

TEST(RenderSettings, SkySwitchesCountAndNullRestoresTheDefault) {
  // Must come before the settings are used, since a new engine resets the sky and its change
  // count.
  Engine engine;
  RenderSettings& rs = RenderSettings::Current();
  // Holding the pointer lets the end of the test check that the very same default material
  // returns, not one that merely looks alike.
  const std::shared_ptr<Material> initial = rs.skybox();
  ASSERT_TRUE(initial);
  EXPECT_EQ(initial->shader(), SkyLook::kShader);

  SkyLook look;
  look.top = {0.1f, 0.0f, 0.3f, 1.0f};
  look.nebulaA = {0.9f, 0.2f, 0.5f, 1.0f};
  look.starDensity = 4.0f;
  look.seed = 31;
  rs.SetSkybox(look.ToMaterial("Galaxy 2"));
  EXPECT_EQ(rs.skyboxChanges(), 1u);
  EXPECT_EQ(rs.skybox()->name(), "Galaxy 2");
  // A look is stored as material properties, so it has to survive the trip there and back,
  // including the seed, which is a whole number.
  const SkyLook back = SkyLook::FromMaterial(*rs.skybox());
  EXPECT_EQ(back.top, look.top);
  EXPECT_EQ(back.nebulaA, look.nebulaA);
  EXPECT_FLOAT_EQ(back.starDensity, 4.0f);
  EXPECT_EQ(back.seed, 31u);

  // Null means the default sky, so skybox() does not become null; the switch still adds to the
  // change count.
  rs.SetSkybox(nullptr);
  EXPECT_EQ(rs.skybox(), initial);
  EXPECT_EQ(rs.skyboxChanges(), 2u);
}

TEST(RenderSettings, HandMadeSkyMaterialReadsDefaultsForWhatItLacks) {
  Material m("Odd sky");
  m.SetColor(SkyLook::kBottomColor, glm::vec4(0.3f));
  // The seed is kept as a float property but read as an unsigned number. A negative value has to
  // be caught before the conversion, which C++ leaves undefined, and becomes 0.
  m.SetFloat(SkyLook::kSeed, -5.0f);
  const SkyLook s = SkyLook::FromMaterial(m);
  EXPECT_EQ(s.bottom, glm::vec4(0.3f));
  EXPECT_EQ(s.top, SkyLook{}.top);
  EXPECT_EQ(s.seed, 0u);
}

TEST(RenderSettings, EachEngineStartsWithTheDefaultSky) {
  // Held outside the inner scope so the material outlives the first engine; its address cannot be
  // reused, which keeps the later pointer comparison meaningful.
  std::shared_ptr<Material> custom = std::make_shared<Material>("Custom");
  {
    // The first engine is destroyed at the end of this block, before the second starts, so the
    // custom sky could only remain through state that outlives an engine.
    Engine engine;
    RenderSettings::Current().SetSkybox(custom);
  }
  Engine engine;
  EXPECT_NE(RenderSettings::Current().skybox(), custom);
  EXPECT_EQ(RenderSettings::Current().skyboxChanges(), 0u);
}

}  // namespace
}  // namespace zv
