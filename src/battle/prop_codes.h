// Prop.kind and Prop.status.
#pragma once

namespace gh {

constexpr int kCrystalProp = 10;

constexpr int kPropWhole = 0;
constexpr int kPropBreaking = 99;

}  // namespace gh
