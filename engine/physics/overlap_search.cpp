#include "engine/physics/overlap_search.h"

#include <algorithm>
#include <numeric>

namespace zv {
namespace {

using Volume = OverlapSearch::Volume;

bool MayPair(const Volume& a, const Volume& b) {
  if (a.body == 0 && b.body == 0) return false;
  return a.body != b.body;  // two volumes of one body never touch each other
}

bool BoxesOverlap(const Collider::WorldShape& a, const Collider::WorldShape& b) {
  for (int k = 0; k < 3; ++k) {
    if (b.aabbMin[k] > a.aabbMax[k] || b.aabbMax[k] < a.aabbMin[k]) return false;
  }
  return true;
}

// Orders the pairs as a sweep along x emits them: by the earlier one's rank, then the later's.
void SortLikeXSweep(std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs,
                    const std::vector<std::uint32_t>& rankX) {
  for (auto& p : pairs) {
    if (rankX[p.first] > rankX[p.second]) std::swap(p.first, p.second);
  }
  std::sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
    const std::uint32_t xa = rankX[x.first], ya = rankX[y.first];
    return xa != ya ? xa < ya : rankX[x.second] < rankX[y.second];
  });
}

void RankAlongX(std::span<const Volume> v, std::vector<std::uint32_t>& byX,
                std::vector<std::uint32_t>& rankX) {
  byX.resize(v.size());
  std::iota(byX.begin(), byX.end(), 0u);
  std::stable_sort(byX.begin(), byX.end(), [&](std::uint32_t a, std::uint32_t b) {
    return v[a].shape.aabbMin.x < v[b].shape.aabbMin.x;
  });
  rankX.resize(v.size());
  for (std::uint32_t r = 0; r < byX.size(); ++r) rankX[byX[r]] = r;
}

}  // namespace

std::span<const std::pair<std::uint32_t, std::uint32_t>> OverlapSearch::Find(
    std::span<const Volume> v) {
  found_.clear();
  RankAlongX(v, byX_, rankX_);
  if (v.empty()) return found_;

  // The axis of the largest spread of box starts: the one along which the sweep prunes most.
  glm::vec3 lo = v[0].shape.aabbMin, hi = v[0].shape.aabbMin;
  for (const Volume& e : v) {
    lo = glm::min(lo, e.shape.aabbMin);
    hi = glm::max(hi, e.shape.aabbMin);
  }
  const glm::vec3 spread = hi - lo;
  axis_ = 0;
  if (spread.y > spread[axis_]) axis_ = 1;
  if (spread.z > spread[axis_]) axis_ = 2;
  const int k = axis_;

  const std::vector<std::uint32_t>* order = &byX_;
  if (k != 0) {
    bySweep_.resize(v.size());
    std::iota(bySweep_.begin(), bySweep_.end(), 0u);
    std::sort(bySweep_.begin(), bySweep_.end(), [&](std::uint32_t a, std::uint32_t b) {
      return v[a].shape.aabbMin[k] < v[b].shape.aabbMin[k];
    });
    order = &bySweep_;
  }

  // The boxes in sweep order, packed: the sweep reads them in a row, the shapes only for the
  // few boxes that overlap.
  const std::vector<std::uint32_t>& o = *order;
  boxes_.resize(o.size());
  for (std::size_t i = 0; i < o.size(); ++i) {
    const Volume& e = v[o[i]];
    boxes_[i] = {e.shape.aabbMin, e.shape.aabbMax, e.body, o[i]};
  }
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const Box& a = boxes_[i];
    const float end = a.max[k];
    for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
      const Box& b = boxes_[j];
      if (b.min[k] > end) break;
      if ((a.body == 0 && b.body == 0) || a.body == b.body) continue;
      if (b.min.x > a.max.x || b.max.x < a.min.x || b.min.y > a.max.y || b.max.y < a.min.y ||
          b.min.z > a.max.z || b.max.z < a.min.z) {
        continue;
      }
      if (!ShapesOverlap(v[a.index].shape, v[b.index].shape)) continue;
      found_.emplace_back(a.index, b.index);
    }
  }
  // A sweep along x found them in x order already; another axis needs the pairs put back.
  if (k != 0) SortLikeXSweep(found_, rankX_);
  return found_;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> OverlapSearch::BruteForce(
    std::span<const Volume> v) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
  for (std::uint32_t i = 0; i < v.size(); ++i) {
    for (std::uint32_t j = i + 1; j < v.size(); ++j) {
      if (!MayPair(v[i], v[j]) || !BoxesOverlap(v[i].shape, v[j].shape)) continue;
      if (ShapesOverlap(v[i].shape, v[j].shape)) out.emplace_back(i, j);
    }
  }
  std::vector<std::uint32_t> byX, rankX;
  RankAlongX(v, byX, rankX);
  SortLikeXSweep(out, rankX);
  return out;
}

}  // namespace zv
