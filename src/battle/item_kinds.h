// ItemEntry.item: what an item is.
#pragma once

namespace gh {

constexpr int kStoneItem = 10;  // magic stones

}  // namespace gh
