// The battle world: every table and value of a battle, with the game's names.
//
// Tables are fixed-capacity arrays addressed by slot number, each with a count
// of used slots. A slot is free when its first field (kind or item) is 0.
// The codes stored in the fields are in small headers beside this one
// (actor_codes.h, shot_kinds.h, battle_result.h, …), each included only by the
// files that use it.
#pragma once

#include <array>

namespace gh {

struct Game;

constexpr int kActorCapacity = 1000;
constexpr int kDropCapacity = 1000;
constexpr int kPropCapacity = 10000;
constexpr int kShotCapacity = 2000;
constexpr int kBagCount = 1000;
constexpr int kBagEntries = 50;
constexpr int kSkillSlots = 10;
constexpr int kEquipmentSlots = 10;

// Twenty-int item record shared by bag entries, equipment, drops and tooltips.
struct ItemEntry {
  int item = 0;       // kind; 0 empty
  int itemClass = 0;  // 0 stackable
  int amount = 0;
  int value = 0;
  std::array<int, 16> unused{};
};

struct Actor {
  int kind = 0;
  int moving = 0;
  int action = 0;  // kAction...
  int lastHitOwner = 0;
  int status = 0;  // kStatus...
  int cooldown = 0;
  int hintTimer = 0;
  int variant = 0;  // brute grab: 2 winding up, 3 tongue out
  int hp = 0, maxHp = 0;
  int level = 0;
  int auxTimer = 0;
  double Lx = 0, Ly = 0, Lz = 0;
  int animFrame = 0, animTick = 0;
  int facing = 0;
  int walkFacing = 0;
  double speed = 0;
  int team = 0;    // 0 the heroine's side, -1 wave monsters
  int aiMode = 0;  // kAi...
  int deathTimer = 0;
  std::array<int, 2> melee{};
  std::array<int, 10> cooldowns{};
  std::array<double, 1> goalX{}, goalY{};
  double knockAngle = 0;
  int bagIndex = 0;
  std::array<ItemEntry, kEquipmentSlots> equipment{};
};

struct Drop : ItemEntry {
  double x = 0, y = 0;
};

struct Prop {
  int kind = 0;
  int hp = 0, maxHp = 0;
  int status = 0;  // kPropWhole or kPropBreaking
  int animFrame = 0, animTick = 0;
  double x = 0, y = 0;
  int strikes = 0;  // the swings that landed on it, whatever they took
};

struct Shot {
  int kind = 0;
  int facing = 0;
  int animFrame = 0, animTick = 0;
  int life = 0, maxLife = 0;
  int team = 0;
  double x = 0, y = 0, z = 0;
  double angle = 0;
  int anchorX = 0, anchorY = 0;
  int owner = 0;
  int damageMin = 0, damageMax = 0;
  int aux = 0;
  int stage = 0;
};

// Twenty-int skill-bar record.
struct SkillRecord {
  int skillId = 0;
  int reloadTime = 0;
  int charges = 0;
  int maxCharges = 0;
  int rechargeTimer = 0;
  int rechargeTime = 0;
  int alternate = 0;
  std::array<int, 13> unused{};
};

struct Bag {
  std::array<ItemEntry, kBagEntries> entries{};
  std::array<double, kBagEntries> bagItemX{}, bagItemY{};
  int bagOwner = 0;
};

// Where the shots lay when the actor pass began, bucketed by position, so
// that each actor looks only at the shots near it (see battle/shot_hits.cpp).
struct ShotHitIndex {
  static constexpr int kBuckets = 1024;
  int stamp = -1;     // the shotStamp it was built for
  int count = 0;      // shots 0..count-1 are indexed
  int lastSlot = -1;  // the actor slot of the last query
  // Bucket b holds the entries start[b] .. start[b + 1] - 1, in slot order:
  // each a shot's slot and where it lay, side by side, so that a bucket is
  // read in one sweep.
  std::array<int, kBuckets + 1> start{};
  std::array<int, kBuckets> fillAt{};  // while filling: the next free entry of each bucket
  std::array<int, kShotCapacity> bucket{};  // of each shot slot
  std::array<int, kShotCapacity> slot{};
  std::array<double, kShotCapacity> x{}, y{};
  std::array<int, kShotCapacity> found{};
};

// Where the actors stood when they were last filed, bucketed by grid cell, so
// that pushing looks only at the actors near the one it moves. It is filled
// at the start of the actor pass and each actor is filed again after its own
// update, the only place an actor moves during the pass (see
// battle/slide_push.cpp).
struct ActorPushIndex {
  static constexpr int kBuckets = 1024;
  bool active = false;  // only during the actor pass
  int count = 0;        // actors 0..count-1 are filed
  std::array<int, kBuckets> head{};
  std::array<int, kActorCapacity> next{}, prev{}, bucket{};
  std::array<double, kActorCapacity> x{}, y{};  // where each actor was filed
  std::array<int, kActorCapacity> found{};
};

struct World {
  // World values.
  int mapWidth = 0, mapHeight = 0;
  int QID = 0;
  int missionReady = 0;
  int waveIndex = 0, waveCount = 0, groupIndex = 0, waveActive = 0;
  int sumlag = 0;
  int battleResult = 0;  // kBattle...
  int resultTimer = 0;
  double cameraX = 0, cameraY = 0;
  int cameraXi = 0, cameraYi = 0;
  double lookX = 0, lookY = 0;
  int mouseX = 0, mouseY = 0;
  int hoveredDrop = -1, pickDrop = -1;
  int heroineAiming = 0;
  int castSlot = 0;
  int compactPasses = 0, shotCompactPasses = 0, recountPasses = 0;

  // Tables.
  std::array<Actor, kActorCapacity> actors{};
  int actorCount = 0;
  std::array<Drop, kDropCapacity> drops{};
  int dropCount = 0;
  std::array<Prop, kPropCapacity> props{};
  int mm = 0;
  std::array<Shot, kShotCapacity> shots{};
  int tt = 0;

  // Bags and the two bag windows (window 0 the heroine's, window 1 another actor's).
  std::array<Bag, kBagCount> bags{};
  std::array<int, 2> openBag{-1, -1};
  std::array<int, 2> openBagActor{};
  std::array<int, 2> openBagItems{};

  // The heroine's skill bar.
  std::array<int, kSkillSlots> slotType{};
  std::array<SkillRecord, kSkillSlots> SkillSlot{};

  // Raised each time the shot update moves the shots.
  int shotStamp = 0;
  ShotHitIndex shotHitIndex{};
  ActorPushIndex actorPushIndex{};
};

// Floating texts: damage numbers and item messages over the map. The battle
// appends them; the interface draws, ages and removes them.
constexpr int kFloatCapacity = 1000;

struct FloatingTexts {
  std::array<int, kFloatCapacity> floatKind{}, floatAge{}, floatDrift{}, floatValue{},
      floatItem{};
  std::array<double, kFloatCapacity> floatX{}, floatY{};
  int floatCount = 0;
  int floatNext = 0;
};

// Creation into a table: the new slot (every field zero) or nullptr when full.
Actor* CreateActor(World& world);
Drop* CreateDrop(World& world);
Prop* CreateProp(World& world);
Shot* CreateShot(World& world);

// Appends a text at map point (x, y). A full table drops the new text (the
// older ones are closer to expiring and stay readable); answers whether it
// was stored.
bool AppendFloatingText(FloatingTexts& texts, int kind, double x, double y, int value,
                        int item, int drift);

// Closes bag window k, or both, and lets go of the pointer's hover and drag
// of what closed: a closed window never follows the pointer.
void CloseBagWindow(Game& game, int k);
void CloseBagWindows(Game& game);

}  // namespace gh
