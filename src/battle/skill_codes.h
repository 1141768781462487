// The skill bar's codes: what a slot holds and the built-in skills.
#pragma once

namespace gh {

// World.slotType.
constexpr int kSlotEmpty = 0;
constexpr int kSlotSkill = 1;
constexpr int kSlotItem = 2;

// SkillRecord.skillId of the two built-in skills.
constexpr int kSkillBolt = 1;    // the magic bolt, fired from a magazine of charges
constexpr int kSkillSlide = 13;  // the slide, regaining its charges one at a time

}  // namespace gh
