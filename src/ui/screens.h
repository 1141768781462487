// The pieces of the interface layer, one function a screen or HUD element.
// Each piece checks its own scene or state and does nothing otherwise; the
// layer calls them in its fixed drawing order.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace gh {

struct Game;
struct MenuFrame;
struct MenuRect;

// Title picture with START, OPTION, EXIT.
void RunTitleScreen(Game& game, Platform& platform);
// Where START lies on the title.
MenuRect TitleStartRect();
// The screen-size choice, read at the next start.
void RunOptionsScreen(Game& game, Platform& platform);

// The player's settings, each applied and kept at once; it goes back to the
// scene it was opened from.
void RunSettingsScreen(Game& game, Platform& platform);
void OpenSettings(Game& game, int from);
// The keys and buttons of play, each rebound by a click and a press.
void RunControlsScreen(Game& game, Platform& platform);
// A controller button as the screens show it (A, RB, Start, D-up).
const char* PadButtonLabel(int button);
// A key as the narrow columns of the controls screen and the card name it:
// SDL's name with Left, Right and Keypad cut to L, R and Kp.
void ShortKeyName(int code, char (&out)[16]);

// The base range (scenes 10 to 20): background, panel, the screen's own
// entries and texts, then the portrait strip on the right.
void RunBaseScreens(Game& game, Platform& platform);
// A close mark "×" as a menu entry, the screen's way back, at `rect` (the base
// screens' own by default); answers whether it was clicked and takes the
// click (the caller changes the scene).
MenuRect CloseMarkRect();
bool CloseMarkEntry(Game& game, Platform& platform, MenuFrame& frame,
                    const MenuRect& rect = CloseMarkRect());
void DrawCloseMark(Game& game, Platform& platform);
// Where the base menu's entries and the close mark lie.
MenuRect BaseMissionSelectRect();
MenuRect BaseEnhancementRect();

// Mission list and briefing (inside the base-screen frame).
void RunMissionSelect(Game& game, Platform& platform);
void RunBriefing(Game& game, Platform& platform);
// Where mission `row` (0 for 1-1) lies on the list, and "Sally Go" on the briefing.
MenuRect MissionRowRect(int row);
MenuRect SallyGoRect();

// Upgrade rows (inside the base-screen frame).
void RunEnhancement(Game& game, Platform& platform);
// Price of the next level of upgrade `row` at `level`; wide enough that no
// level read from a save file can wrap it round.
std::int64_t UpgradePrice(int row, int level);
// True when the row cannot be bought any further.
bool UpgradeAtLimit(int row, int level);
// Where upgrade `row` lies on the screen.
MenuRect UpgradeRowRect(int row);

// Battle HUD and the pictures of the two endings.
void DrawSkillBar(Game& game, Platform& platform);
// Her hit points as a number beside her health bar, while the bar shows.
void DrawHeroineHitPoints(Game& game, Platform& platform);
// The failure picture, its words fading in, and the way back while the mouse moves.
void DrawFailureScreen(Game& game, Platform& platform);
// While the exit portal is open, what she carries home and what the win pays
// (under her windows, as the pointers at the edge are).
void DrawCarriedHome(Game& game, Platform& platform);
// The exit portal's charge under the heroine and the fading words of the win.
void DrawCompletionScreen(Game& game, Platform& platform);
void DrawWaveCounter(Game& game, Platform& platform);
// Escape pauses and resumes while the battle is being played.
void RunPauseToggle(Game& game, Platform& platform);
// Over the paused battle: resume, settings, retreat and quit.
void RunPauseMenu(Game& game, Platform& platform);

void DrawCursor(Game& game, Platform& platform);

// Shared look of the menus.
inline Color Rgb3(int r, int g, int b) { return Platform::MakeColor(r, g, b); }
inline void DrawLabel(Platform& platform, int x, int y, int size, Color color, const char* text) {
  platform.SetFontSize(size);
  platform.DrawText(x, y, color, "%s", text);
}
inline const Color kWhite = Platform::MakeColor(255, 255, 255);
inline const Color kMenuGreen = Platform::MakeColor(125, 165, 125);
inline const Color kPaleGreen = Platform::MakeColor(155, 200, 155);
inline const Color kFrameGreen = Platform::MakeColor(60, 140, 90);
inline const Color kPanelGreen = Platform::MakeColor(10, 40, 20);
inline const Color kBackdrop = Platform::MakeColor(25, 25, 25);

}  // namespace gh
