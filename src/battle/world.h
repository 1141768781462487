// The battle world: every table and value of a battle, with the game's names.
//
// Tables are fixed-capacity arrays addressed by slot number, each with a count
// of used slots. A slot is free when its first field (kind or item) is 0.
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

// Actor kinds.
constexpr int kHeroine = 1;
constexpr int kSerpent = 40;     // the common monster
constexpr int kBrute = 400;      // the large monster
constexpr int kCompanion = 222;

constexpr int kStoneItem = 10;   // magic stones
constexpr int kCrystalProp = 10;

// World.battleResult.
constexpr int kBattlePlaying = 0;
constexpr int kBattleFailing = 1;  // lost; the failure's words fading in
constexpr int kBattleFailed = 2;   // lost; the words gone
constexpr int kBattleWon = 5;

// Actor.action.
constexpr int kActionNone = 0;
constexpr int kActionSwing = 1;   // a monster's blow under way
constexpr int kActionSlide = 14;  // the heroine's slide
constexpr int kActionHeld = 401;  // the heroine wrapped in a tongue

// Actor.status; a monster climbs out of its hole through 1 and 2.
constexpr int kStatusNone = 0;
constexpr int kStatusEmerging = 1;
constexpr int kStatusEmerged = 2;  // out, the hole closing behind it
constexpr int kStatusDying = 99;

// Actor.aiMode.
constexpr int kAiInert = 0;
constexpr int kAiHunt = 1;           // goes for the heroine
constexpr int kAiGoForCrystal = 50;  // goes for the crystal

// Prop.status.
constexpr int kPropWhole = 0;
constexpr int kPropBreaking = 99;

// Shot.kind.
constexpr int kShotBolt = 1;
constexpr int kShotImpact = 51;  // a bolt bursting on something
constexpr int kShotFizzle = 52;  // a bolt whose flight ran out
constexpr int kShotBruteSwing = 400;
constexpr int kShotTongueTip = 401;
constexpr int kShotTongueSegment = 402;
constexpr int kShotWarningLine = 403;
constexpr int kShotSerpentSwing = 410;
constexpr int kShotPortal = 900;

// World.slotType: what a skill-bar slot holds.
constexpr int kSlotEmpty = 0;
constexpr int kSlotSkill = 1;
constexpr int kSlotItem = 2;

// SkillRecord.skillId of the two built-in skills.
constexpr int kSkillBolt = 1;    // the magic bolt, fired from a magazine of charges
constexpr int kSkillSlide = 13;  // the slide, regaining its charges one at a time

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

constexpr int kFloatNumber = 1;        // white damage number
constexpr int kFloatRedNumber = 10;    // red damage number (the heroine's side, the crystal)
constexpr int kFloatPickedUp = 1100;   // "...を入手"
constexpr int kFloatPutDown = 1101;    // "...を置いた"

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
