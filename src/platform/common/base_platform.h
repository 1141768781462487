// What both backends share: the back buffer and its drawing, sheets, text,
// the random generator, sound handles with the sound log, and the developer
// hooks driven by a script (screenshots and state requests per frame).
// A backend adds the window or the virtual clock, its own input (it is its
// own input source) and audio output.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/random.h"
#include "platform/common/raster.h"
#include "platform/common/text.h"
#include "platform/developer_hooks.h"
#include "platform/platform.h"
#include "platform/script.h"

namespace gh {

class DecodedSheets;

class BasePlatform : public Backend, public InputSource {
 public:
  static constexpr int kMaxImages = 64;
  static constexpr int kMaxSounds = 64;

  // With `sheets`, sheets loaded by id come decoded from there, shared.
  BasePlatform(std::uint64_t seed, const Script* script,
               std::shared_ptr<DecodedSheets> sheets = nullptr);
  ~BasePlatform() override;

  void SetDrawTarget(int target) override;
  void SetClipRect(int x1, int y1, int x2, int y2) override;
  void ClearScreen() override;

  int LoadImageResource(int id) override;
  int LoadImageFromMemory(const void* data, std::size_t size) override;
  void FreeImage(int handle) override;
  int LoadRecolouredImage(int handle, const ColourSwap* swaps, std::size_t count) override;
  void PrepareImages() override;
  int LoadSoundResource(int id, const char* type) override;
  int LoadSoundFile(const char* path, int bufferCount, int unused) override;
  void FreeSound(int handle) override;
  void StopSound(int handle) override;
  void PlaySound(int handle, int mode, int fromStart) override;
  void SetSoundVolume(int volume, int handle) override;
  void SetMasterVolume(int percent) override;

  void DrawImageRect(int x, int y, int srcX, int srcY, int w, int h, int handle, int transparent,
                     int mirrored) override;
  void DrawBox(int x1, int y1, int x2, int y2, Color color, int filled) override;
  void DrawLine(int x1, int y1, int x2, int y2, Color color, int thickness) override;
  void DrawCircle(int x, int y, int radius, Color color, int filled) override;
  void SetBlendMode(int mode, int param) override;
  void DrawText(int x, int y, Color color, const char* format, ...) override
      __attribute__((format(printf, 5, 6)));
  void SetFontSize(int size) override;
  void SetFontThickness(int thickness) override;
  void SetFontFace(const char* face, int charSet) override;

  int Random(int max) override;
  // Logged; played by a backend with a controller that rumbles.
  void RumblePad(int strength, int ms) override;

  int CurrentFrame() const override;
  std::vector<std::string> TakeShotRequests() override;
  std::vector<std::string> TakeStateRequests() override;
  const std::vector<SoundEvent>& SoundLog() const override { return soundLog_; }
  const std::vector<SoundEvent>& MusicLog() const override { return musicLog_; }
  const std::vector<RumbleEvent>& RumbleLog() const override { return rumbleLog_; }
  const std::uint16_t* BackBuffer() const override { return raster_.pixels(); }
  bool SaveScreenshot(const std::string& pngPath, std::string* why = nullptr) override;

 protected:
  InputSource& OwnInput() override { return *this; }

  // Audio output of a backend; a backend without audio keeps the defaults,
  // and its handles still load, play into the log and free.
  // The game's own sounds' bytes stay where they are for the whole run; a
  // file's are the caller's, for the call only.
  enum class BytesKept { ForTheRun, ForThisCall };
  virtual void* OpenChunk(const unsigned char* /*data*/, std::size_t /*size*/, BytesKept /*kept*/) {
    return nullptr;
  }
  virtual void CloseChunk(int /*slot*/, void* /*chunk*/) {}
  virtual void StartChunk(int /*slot*/, void* /*chunk*/, bool /*loop*/, int /*volume*/) {}
  virtual void ChangeVolume(int /*slot*/, void* /*chunk*/, int /*volume*/) {}
  // Silences the sound's channel, keeping the chunk; false when the backend
  // cannot (the sound is then closed and opened again).
  virtual bool HaltChunk(int /*slot*/, void* /*chunk*/) { return false; }
  // Why the last OpenChunk answered nullptr when the backend plays sound (a
  // file its decoder refused); "" when it plays none, as headless.
  virtual std::string ChunkProblem() const { return ""; }
  virtual void ChangeMasterVolume(int /*percent*/) {}
  virtual void StartRumble(int /*strength*/, int /*ms*/) {}
  // A chunk for a sound the build left to be made on the player's machine
  // (the browser's music, synthesised rather than downloaded), which the
  // backend makes in its own time; nullptr when it makes none.
  virtual void* OpenMadeChunk(int /*id*/) { return nullptr; }
  int MasterVolume() const { return masterVolume_; }
  // The decoded sheet of a loaded image handle; nullptr for a bad handle.
  const Sheet* LoadedSheet(int handle) { return Image(handle); }
  // Closes every chunk while the backend's audio is still open.
  void CloseAllChunks();

  // Moves to the next main-loop pass and applies the script's lines for it.
  void BeginFrame();
  int frame() const { return frame_; }
  const ScriptInput& scriptInput() const { return scriptInput_; }
  bool scripted() const { return script_ != nullptr; }

 private:
  struct SoundSlot {
    bool used = false;
    int id = 0;  // resource id; 0 for a sound loaded from a file
    int volume = 255;
    void* chunk = nullptr;
    std::string fileBytes;  // a file's sound, kept while it is loaded
    const unsigned char* fileData() const { return reinterpret_cast<const unsigned char*>(fileBytes.data()); }
  };
  int AddSound(int id, const unsigned char* data, std::size_t size);
  int TakeSoundSlot(int id);
  SoundSlot* Sound(int handle);
  const Sheet* Image(int handle);
  void DecodeWaitingImage(int slot);

  Raster raster_;
  TextRenderer text_;
  RandomGenerator random_;
  std::array<Sheet, kMaxImages> images_;
  std::array<bool, kMaxImages> imageUsed_{};
  std::shared_ptr<DecodedSheets> decodedSheets_;
  std::array<const Sheet*, kMaxImages> sharedImages_{};  // from decodedSheets_, else null
  // The encoded bytes of a sheet loaded by id and not yet decoded.
  struct WaitingImage {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
  };
  std::array<WaitingImage, kMaxImages> waitingImages_{};
  int waitingImageCount_ = 0;
  std::array<SoundSlot, kMaxSounds> sounds_;
  std::vector<SoundEvent> soundLog_;
  std::vector<SoundEvent> musicLog_;
  std::vector<RumbleEvent> rumbleLog_;
  int masterVolume_ = 100;
  int fontSize_ = 16;
  int fontThickness_ = 6;
  FontFace fontFace_ = FontFace::Gothic;
  std::array<char, 1024> textBuffer_{};

  const Script* script_;
  ScriptInput scriptInput_;
  int frame_ = -1;
  int shotsTakenFrame_ = -1;
  int statesTakenFrame_ = -1;
};

}  // namespace gh
