/*
 * Holds the platform work that needs no particular backend: drawing into the back buffer, the
 * tables of sheets and sounds, the script's input and the logs. A sheet or sound handle is its
 * slot number plus one, and Image and Sound turn it back, giving null for a handle not in use.
 * Sheets may wait undecoded in their slot until Image or PrepareImages needs them. Sounds are
 * opened, started and closed through chunk calls such as OpenChunk and StartChunk, while the slot
 * keeps the id, volume and file bytes. BeginFrame moves the frame counter that stamps the logs and
 * picks the script's requests.
 */
#include "platform/common/base_platform.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/common/bmp.h"
#include "platform/common/png.h"
#include "platform/common/resources.h"
#include "platform/files.h"
#include "platform/script.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The two tests are nested because a preprocessor without __has_feature cannot parse a call to it,
// even behind a false condition on the same line.
#define GH_ADDRESS_SANITIZER 1  // clang's way of saying it
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(GH_ADDRESS_SANITIZER)
// D-Bus (which SDL uses on a desktop) keeps its connection buffers to the
// end, outside anything we hold; leak checking should not blame every program
// that opens a window for them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace gh {

// A point off the screen gives -1 in each channel instead of reading outside the buffer, which is
// stored row by row.
Rgb PixelAt(const DeveloperHooks& hooks, int x, int y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return {-1, -1, -1};
  return Unpack565(hooks.BackBuffer()[std::size_t(y) * kScreenWidth + std::size_t(x)]);
}

BasePlatform::BasePlatform(std::uint64_t seed, const Script* script,
                           std::shared_ptr<DecodedSheets> sheets)
    : random_(seed), decodedSheets_(std::move(sheets)), script_(script), scriptInput_(script) {
  // The room reserved for rumbleLog_ is also its limit, since RumblePad stops logging at capacity.
  // The sound and music logs are pushed to without that test.
  soundLog_.reserve(4096);
  musicLog_.reserve(256);
  rumbleLog_.reserve(4096);
}

BasePlatform::~BasePlatform() = default;

void BasePlatform::SetDrawTarget(int /*target*/) {
  // The back buffer is the only target the game draws to.
}

void BasePlatform::SetClipRect(int x1, int y1, int x2, int y2) { raster_.SetClip(x1, y1, x2, y2); }

void BasePlatform::ClearScreen() { raster_.Clear(); }

// --- sheets -------------------------------------------------------------------

const Sheet* BasePlatform::Image(int handle) {
  // Handle 1 is slot 0, so a handle of zero or less gives a negative slot and is refused below.
  const int slot = handle - 1;
  if (slot < 0 || slot >= kMaxImages || !imageUsed_[std::size_t(slot)]) return nullptr;
  if (const Sheet* shared = sharedImages_[std::size_t(slot)]) return shared;
  DecodeWaitingImage(slot);
  return &images_[std::size_t(slot)];
}

// A sheet loaded by id takes its handle now and is decoded when first drawn,
// or when the game asks for every waiting sheet: the first frame then waits
// only for the sheets it draws.
int BasePlatform::LoadImageResource(int id) {
  ResourceBytes bytes;
  if (!FindResource(id, ResourceType::Bitmap, bytes)) return kInvalidHandle;
  for (int slot = 0; slot < kMaxImages; ++slot) {
    if (imageUsed_[std::size_t(slot)]) continue;
    imageUsed_[std::size_t(slot)] = true;
    if (decodedSheets_ != nullptr) {
      sharedImages_[std::size_t(slot)] = decodedSheets_->Find(id);
      return slot + 1;
    }
    // Only the pointer and size are noted, so the resource's bytes must stay in place until the
    // sheet is decoded or freed.
    waitingImages_[std::size_t(slot)] = {bytes.data, bytes.size};
    waitingImageCount_ += 1;
    return slot + 1;
  }
  return kInvalidHandle;  // every slot taken
}

// Bytes that do not decode leave an empty sheet, which draws nothing.
void BasePlatform::DecodeWaitingImage(int slot) {
  WaitingImage& waiting = waitingImages_[std::size_t(slot)];
  if (waiting.data == nullptr) return;
  Sheet& sheet = images_[std::size_t(slot)];
  if (!DecodeBmp(waiting.data, waiting.size, sheet)) sheet = Sheet{};
  // The cleared entry makes a second call return early, and the count must fall with it, as
  // PrepareImages uses it to stop its scan.
  waiting = {};
  waitingImageCount_ -= 1;
}

void BasePlatform::PrepareImages() {
  for (int slot = 0; slot < kMaxImages && waitingImageCount_ > 0; ++slot) DecodeWaitingImage(slot);
}

// Decodes at once, so bad bytes are reported as an invalid handle here, where LoadImageResource
// hands out a handle whose sheet may turn out empty.
int BasePlatform::LoadImageFromMemory(const void* data, std::size_t size) {
  for (int slot = 0; slot < kMaxImages; ++slot) {
    if (imageUsed_[std::size_t(slot)]) continue;
    Sheet& sheet = images_[std::size_t(slot)];
    if (!DecodeBmp(data, size, sheet)) {
      // The slot was not marked used and goes to the next load, so nothing half decoded may stay
      // in it.
      sheet = Sheet{};
      return kInvalidHandle;
    }
    imageUsed_[std::size_t(slot)] = true;
    return slot + 1;
  }
  return kInvalidHandle;  // every slot taken
}

int BasePlatform::LoadRecolouredImage(int handle, const ColourSwap* swaps, std::size_t count) {
  // Going through Image decodes a base that is still waiting. The base's slot is in use, so the
  // search below cannot pick it as the target.
  const Sheet* base = Image(handle);
  if (base == nullptr || base->empty()) return kInvalidHandle;
  for (int slot = 0; slot < kMaxImages; ++slot) {
    if (imageUsed_[std::size_t(slot)]) continue;
    Sheet& sheet = images_[std::size_t(slot)];
    sheet.Allocate(base->w, base->h);
    const std::span<const std::uint32_t> from = base->px();
    const std::span<std::uint32_t> to = sheet.px();
    // Each pixel is matched against the base's colour and the first matching swap wins, so swaps
    // do not chain: with A to B and B to C, an A pixel ends as B.
    for (std::size_t i = 0; i < from.size(); ++i) {
      to[i] = from[i];
      for (std::size_t k = 0; k < count; ++k)
        if (from[i] == swaps[k].from) {
          to[i] = swaps[k].to;
          break;
        }
    }
    PrepareSheet(sheet);
    imageUsed_[std::size_t(slot)] = true;
    return slot + 1;
  }
  return kInvalidHandle;  // every slot taken
}

void BasePlatform::FreeImage(int handle) {
  const int slot = handle - 1;
  if (slot < 0 || slot >= kMaxImages || !imageUsed_[std::size_t(slot)]) return;
  // A waiting entry left behind would later be decoded over whatever sheet takes this slot next.
  if (waitingImages_[std::size_t(slot)].data != nullptr) {
    waitingImages_[std::size_t(slot)] = {};
    waitingImageCount_ -= 1;
  }
  images_[std::size_t(slot)] = Sheet{};
  // Image looks at the shared sheet first, so a stale pointer here would hide the slot's next
  // sheet.
  sharedImages_[std::size_t(slot)] = nullptr;
  imageUsed_[std::size_t(slot)] = false;
}

void BasePlatform::DrawImageRect(int x, int y, int srcX, int srcY, int w, int h, int handle,
                                 int transparent, int mirrored) {
  const Sheet* sheet = Image(handle);
  if (sheet == nullptr) return;
  raster_.Blit(*sheet, x, y, srcX, srcY, w, h, transparent != 0, mirrored != 0);
}

// --- primitives and text --------------------------------------------------------

void BasePlatform::DrawBox(int x1, int y1, int x2, int y2, Color color, int filled) {
  raster_.Box(x1, y1, x2, y2, color, filled != 0);
}

void BasePlatform::DrawLine(int x1, int y1, int x2, int y2, Color color, int thickness) {
  raster_.Line(x1, y1, x2, y2, color, thickness);
}

void BasePlatform::DrawCircle(int x, int y, int radius, Color color, int filled) {
  raster_.Circle(x, y, radius, color, filled != 0);
}

void BasePlatform::SetBlendMode(int mode, int param) { raster_.SetBlend(mode, param); }

void BasePlatform::DrawText(int x, int y, Color color, const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(textBuffer_.data(), textBuffer_.size(), format, args);
  va_end(args);
  if (n <= 0) return;
  // vsnprintf returns the length the whole text needs, not what it wrote. With a buffer of 256, a
  // text of 300 characters would be cut to 255, leaving room for the terminator.
  const std::size_t length = std::min(std::size_t(n), textBuffer_.size() - 1);
  TextMask mask;
  // Thickness above the usual 6 draws bold; the game's 1 draws the plain face.
  if (!text_.Render(std::string_view(textBuffer_.data(), length), fontSize_, fontFace_,
                    fontThickness_ > 6, mask))
    return;
  raster_.Mask(mask.bits, mask.w, mask.h, x + mask.x, y + mask.y, color);
}

// Zero or a negative size selects 16, and a larger one is capped: 300 becomes 256.
void BasePlatform::SetFontSize(int size) { fontSize_ = size > 0 ? std::min(size, 256) : 16; }

void BasePlatform::SetFontThickness(int thickness) { fontThickness_ = thickness; }

void BasePlatform::SetFontFace(const char* face, int /*charSet*/) { fontFace_ = FaceFromName(face); }

void BasePlatform::SetMasterVolume(int percent) {
  masterVolume_ = std::clamp(percent, 0, 100);
  ChangeMasterVolume(masterVolume_);
}

int BasePlatform::Random(int max) { return random_.Below(max); }

void BasePlatform::RumblePad(int strength, int ms) {
  strength = std::clamp(strength, 0, 100);
  if (strength == 0 || ms <= 0) return;
  // A full log drops the entry, but the rumble itself still starts.
  if (rumbleLog_.size() < rumbleLog_.capacity()) rumbleLog_.push_back({CurrentFrame(), strength, ms});
  StartRumble(strength, ms);
}

// --- sounds -----------------------------------------------------------------------

BasePlatform::SoundSlot* BasePlatform::Sound(int handle) {
  const int slot = handle - 1;
  if (slot < 0 || slot >= kMaxSounds || !sounds_[std::size_t(slot)].used) return nullptr;
  return &sounds_[std::size_t(slot)];
}

int BasePlatform::TakeSoundSlot(int id) {
  for (int slot = 0; slot < kMaxSounds; ++slot) {
    SoundSlot& s = sounds_[std::size_t(slot)];
    if (s.used) continue;
    // Resetting the slot brings back the default volume and clears anything left from its last
    // sound.
    s = SoundSlot{};
    s.used = true;
    s.id = id;
    return slot + 1;
  }
  return kInvalidHandle;  // every slot taken
}

int BasePlatform::AddSound(int id, const unsigned char* data, std::size_t size) {
  // Checked before a slot is taken, so bytes that are not a wave cost no handle. If OpenChunk then
  // gives null, the handle is still returned: playing it is logged but starts nothing.
  if (!IsWaveData(data, size)) return kInvalidHandle;
  const int handle = TakeSoundSlot(id);
  if (handle != kInvalidHandle)
    sounds_[std::size_t(handle - 1)].chunk =
        OpenChunk(data, size, id != 0 ? BytesKept::ForTheRun : BytesKept::ForThisCall);
  return handle;
}

int BasePlatform::LoadSoundResource(int id, const char* type) {
  if (type == nullptr || std::strcmp(type, "WAVE") != 0) return kInvalidHandle;
  ResourceBytes bytes;
  if (!FindResource(id, ResourceType::Wave, bytes)) return kInvalidHandle;
  // A wave resource found without bytes has its chunk made from its id instead of opened from
  // data.
  if (bytes.data == nullptr) {
    const int handle = TakeSoundSlot(id);
    if (handle != kInvalidHandle) sounds_[std::size_t(handle - 1)].chunk = OpenMadeChunk(id);
    return handle;
  }
  return AddSound(id, bytes.data, bytes.size);
}

namespace {

// Why a sound file is not played; "" for a plain missing file, which the game
// names itself.
std::string SoundFileProblem(FileRead read, const std::string& bytes, const std::string& error) {
  switch (read) {
    case FileRead::Read:
      return WaveFileProblem(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    case FileRead::Missing:
      return "";
    case FileRead::NotRegular:
      return "not a regular file";
    case FileRead::TooLarge:
      // Shifting by 20 divides by 1048576, turning bytes into whole megabytes.
      return "over " + std::to_string(kMaxSoundFileBytes >> 20) + " MB";
    case FileRead::DanglingLink:
      return "a link to a file that is not there";
    case FileRead::Unreadable:
      // The remaining case has no wording of its own and uses the reader's error text.
      break;
  }
  return error;
}

}  // namespace

// Read without waiting (never from a pipe or a device), within a size, and
// looked at before the backend's decoder sees a byte: a file that cannot
// play is said in one line and loads nothing.
int BasePlatform::LoadSoundFile(const char* path, int /*bufferCount*/, int /*unused*/) {
  if (path == nullptr) return kInvalidHandle;
  std::string bytes, error;
  const FileRead read = ReadRegularFile(path, kMaxSoundFileBytes, bytes, error);
  std::string problem = SoundFileProblem(read, bytes, error);
  // A missing file has an empty problem text, just like a good one, so it must leave here before
  // that text is taken to mean success.
  if (read == FileRead::Missing) return kInvalidHandle;
  int handle = kInvalidHandle;
  if (problem.empty()) {
    handle = TakeSoundSlot(0);
    if (handle == kInvalidHandle) problem = "no free sound handle";
  }
  if (handle != kInvalidHandle) {
    SoundSlot& slot = sounds_[std::size_t(handle - 1)];
    // The bytes move into the slot before the chunk is opened on them, because ForTheRun promises
    // that they outlast this call. StopSound also reopens the chunk from them.
    slot.fileBytes = std::move(bytes);
    slot.chunk = OpenChunk(slot.fileData(), slot.fileBytes.size(), BytesKept::ForTheRun);
    problem = slot.chunk == nullptr ? ChunkProblem() : "";
    if (!problem.empty()) {
      // Gives the slot and its bytes back, so a file that fails to open does not use up a handle.
      FreeSound(handle);
      handle = kInvalidHandle;
    }
  }
  if (!problem.empty())
    std::fprintf(stderr, "gloamhold: cannot play %s (%s)\n", PrintableToken(path).c_str(), problem.c_str());
  return handle;
}

void BasePlatform::StopSound(int handle) {
  SoundSlot* s = Sound(handle);
  if (s == nullptr || s->chunk == nullptr || HaltChunk(handle - 1, s->chunk)) return;
  // A backend that cannot halt a channel closes the sound and opens it again.
  if (s->fileBytes.empty()) return;
  // Reached only when HaltChunk reports false and the slot holds file bytes. A sound loaded from a
  // resource keeps none, so it has already returned with its chunk still open.
  CloseChunk(handle - 1, s->chunk);
  s->chunk = OpenChunk(s->fileData(), s->fileBytes.size(), BytesKept::ForTheRun);
  // The reopened chunk is a new one, so the slot's volume is applied to it again.
  if (s->chunk != nullptr) ChangeVolume(handle - 1, s->chunk, s->volume);
}

void BasePlatform::FreeSound(int handle) {
  SoundSlot* s = Sound(handle);
  if (s == nullptr) return;
  // Closed before the reset below, which drops both the chunk pointer and the file bytes the chunk
  // was opened on.
  if (s->chunk != nullptr) CloseChunk(handle - 1, s->chunk);
  *s = SoundSlot{};
}

// The slots stay in use with a null chunk, so handles keep working: PlaySound still logs and
// SetSoundVolume still stores, but neither reaches a chunk.
void BasePlatform::CloseAllChunks() {
  for (int slot = 0; slot < kMaxSounds; ++slot) {
    SoundSlot& s = sounds_[std::size_t(slot)];
    if (s.chunk != nullptr) CloseChunk(slot, s.chunk);
    s.chunk = nullptr;
  }
}

void BasePlatform::PlaySound(int handle, int mode, int /*fromStart*/) {
  SoundSlot* s = Sound(handle);
  if (s == nullptr) return;
  // Music loops (mode 3); everything else plays once. Either way from the start.
  const bool loop = mode == 3;
  (loop ? musicLog_ : soundLog_).push_back({CurrentFrame(), s->id});
  // The log entry is written before this test, so a sound without a chunk is recorded as played
  // too.
  if (s->chunk != nullptr) StartChunk(handle - 1, s->chunk, loop, s->volume);
}

void BasePlatform::SetSoundVolume(int volume, int handle) {
  SoundSlot* s = Sound(handle);
  if (s == nullptr) return;
  // Kept in the slot even when there is no chunk, as PlaySound passes it on at each start.
  s->volume = std::clamp(volume, 0, 255);
  if (s->chunk != nullptr) ChangeVolume(handle - 1, s->chunk, s->volume);
}

// --- frames, scripts and screenshots -------------------------------------------------

int BasePlatform::CurrentFrame() const { return std::max(frame_, 0); }

// The counter moves first, so the script advances to the frame that is starting, not the one that
// ended.
void BasePlatform::BeginFrame() {
  ++frame_;
  scriptInput_.Advance(frame_);
}

std::vector<std::string> BasePlatform::TakeShotRequests() {
  if (script_ == nullptr || frame_ < 0 || shotsTakenFrame_ == frame_) return {};
  // Marks the frame as served: a second call in the same frame gets an empty list, so a shot is
  // not taken twice.
  shotsTakenFrame_ = frame_;
  return scriptInput_.ShotsAt(frame_);
}

// Has its own marker, so taking the shots of a frame does not use up its state requests.
std::vector<std::string> BasePlatform::TakeStateRequests() {
  if (script_ == nullptr || frame_ < 0 || statesTakenFrame_ == frame_) return {};
  statesTakenFrame_ = frame_;
  return scriptInput_.StatesAt(frame_);
}

// `why` may be null, and it is written only on failure.
bool BasePlatform::SaveScreenshot(const std::string& pngPath, std::string* why) {
  const std::vector<std::uint8_t> png = ScreenPng(raster_.pixels());
  // Every write and the close are checked: a full disk must not leave an
  // empty picture that passes for one.
  std::string error;
  const bool written = WriteWholeFile(pngPath, {reinterpret_cast<const char*>(png.data()), png.size()}, error);
  if (!written && why != nullptr) *why = error;
  return written;
}

}  // namespace gh
