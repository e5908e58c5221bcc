// InfoImage: the flying picture of a found info item. Its `image` shows the item's thumbnail,
// set by UIManager.GenerateInfoImage when the picture is made from the template; the reference
// points into the picture's own tree, so each copy's points at its own image.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace zv {

class Image;

class InfoImage : public Behaviour {
  ZV_COMPONENT(InfoImage)

 public:
  InfoImage() = default;
  InfoImage(const InfoImage&) = default;

  Ref<Image> image;
};

}  // namespace zv
