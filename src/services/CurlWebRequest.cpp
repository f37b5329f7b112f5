#include "services/CurlWebRequest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/RunContext.h"
#include "services/ServiceScenario.h"

namespace {
constexpr std::size_t kMaxBytesLimit = 64 * 1024 * 1024;

ImageResult Failure(ImageResult::Status status, std::string error, long responseCode = 0) {
  ImageResult result;
  result.status = status;
  result.error = std::move(error);
  result.responseCode = responseCode;
  return result;
}

bool HasHttpScheme(const std::string& url) {
  std::string head = url.substr(0, std::min<std::size_t>(url.size(), 8));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Size {
  std::uint32_t width = 0, height = 0;
};

// The picture's size from its header, without decoding: PNG's IHDR or JPEG's frame header.
std::optional<Size> HeaderSize(const std::string& body) {
  const auto* p = reinterpret_cast<const unsigned char*>(body.data());
  const std::size_t n = body.size();
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n >= 24 && std::memcmp(p, kPng, sizeof kPng) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0)
    return Size{BigEndian32(p + 16), BigEndian32(p + 20)};
  if (n >= 4 && p[0] == 0xff && p[1] == 0xd8) {
    std::size_t i = 2;
    while (i + 4 <= n) {
      if (p[i] != 0xff) return std::nullopt;
      unsigned char marker = p[i + 1];
      if (marker == 0xff) {  // fill byte
        ++i;
        continue;
      }
      std::size_t length = (std::size_t{p[i + 2]} << 8) | p[i + 3];
      bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
      if (frame) {
        if (i + 9 > n) return std::nullopt;
        return Size{(std::uint32_t{p[i + 7]} << 8) | p[i + 8], (std::uint32_t{p[i + 5]} << 8) | p[i + 6]};
      }
      if (length < 2) return std::nullopt;
      i += 2 + length;
    }
  }
  return std::nullopt;
}

// Turns a received body into a picture.
ImageResult Decode(const std::string& body, int maxDimension) {
  std::optional<Size> size = HeaderSize(body);
  if (!size) return Failure(ImageResult::Status::DataProcessingError, "the body is not a PNG or JPEG picture");
  const auto limit = static_cast<std::uint32_t>(maxDimension);
  if (size->width == 0 || size->height == 0 || size->width > limit || size->height > limit)
    return Failure(ImageResult::Status::DataProcessingError,
                   "the picture is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                       " pixels; at most " + std::to_string(maxDimension) + " a side is accepted");

  // SDL_image sets up its decoders lazily and not thread-safely; decode one picture at a time.
  static std::mutex decoding;
  std::lock_guard lock(decoding);
  SDL_RWops* stream = SDL_RWFromConstMem(body.data(), static_cast<int>(body.size()));
  SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
  if (!decoded) return Failure(ImageResult::Status::DataProcessingError, std::string("the picture could not be decoded: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return Failure(ImageResult::Status::DataProcessingError, std::string("the picture could not be converted: ") + SDL_GetError());

  auto picture = std::make_shared<Picture>();
  picture->width = rgba->w;
  picture->height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  picture->rgba.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(picture->rgba.data() + row * static_cast<std::size_t>(y),
                static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);

  ImageResult result;
  result.status = ImageResult::Status::Success;
  result.picture = std::move(picture);
  return result;
}

class CurlImageRequest : public ImageRequest {
public:
  CurlImageRequest(std::string url, CurlWebRequest::Script script, WebRequest::Completion completion)
      : url_(std::move(url)), script_(script), completion_(std::move(completion)) {}
  ~CurlImageRequest() override {
    cancelled_ = true;
    if (worker_.joinable()) worker_.join();
  }

  void Finish(ImageResult result) { completion_(std::move(result)); }
  void Start() {
    worker_ = std::thread([this] {
      ImageResult result = Fetch();
      // A cancelled request answers nobody: its owner has let it go.
      if (!cancelled_) Finish(std::move(result));
      // SDL keeps per-thread error state; threads it did not create must release it themselves.
      SDL_TLSCleanup();
    });
  }

private:
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<CurlImageRequest*>(self);
    std::size_t bytes = size * count;
    if (request->body_.size() + bytes > request->script_.maxBytes) {
      request->tooLarge_ = true;
      return 0;  // stops the transfer
    }
    request->body_.append(data, bytes);
    return bytes;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlImageRequest*>(self)->cancelled_.load() ? 1 : 0;
  }

  ImageResult Fetch() {
    CURL* curl = curl_easy_init();
    if (!curl) return Failure(ImageResult::Status::ConnectionError, "GET " + url_ + " failed: curl could not start");
    char errorText[CURL_ERROR_SIZE] = {};
    const long timeoutMs = static_cast<long>(script_.timeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 5000L));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(script_.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlImageRequest::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlImageRequest::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Chapak/" CHAPAK_VERSION);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    const std::string prefix = "GET " + url_ + " failed: ";
    const std::string cap = std::to_string(script_.maxBytes);
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED)
      return Failure(ImageResult::Status::DataProcessingError, prefix + "the body is larger than " + cap + " bytes",
                     status);
    if (cancelled_) return Failure(ImageResult::Status::ConnectionError, prefix + "cancelled");
    if (code != CURLE_OK)
      return Failure(ImageResult::Status::ConnectionError,
                     prefix + (errorText[0] ? errorText : curl_easy_strerror(code)), status);
    if (status < 200 || status > 299)
      return Failure(ImageResult::Status::ProtocolError, prefix + "HTTP status " + std::to_string(status), status);
    ImageResult result = Decode(body_, script_.maxDimension);
    result.responseCode = status;
    if (result.status != ImageResult::Status::Success) result.error = prefix + result.error;
    return result;
  }

  const std::string url_;
  const CurlWebRequest::Script script_;
  std::string body_;
  bool tooLarge_ = false;
  const WebRequest::Completion completion_;
  std::atomic<bool> cancelled_{false};
  std::thread worker_;
};
}  // namespace

CurlWebRequest::~CurlWebRequest() {
  RunContext::Leave(&RunContext::web, this);
}

CurlWebRequest::Script CurlWebRequest::ScriptFrom(const ServiceScenario& scenario) {
  Script s;
  auto web = scenario.Get("web");
  s.enabled = web.Bool("enabled", s.enabled);
  s.maxBytes = static_cast<std::size_t>(
      web.Int("maxBytes", static_cast<std::int64_t>(s.maxBytes), 1, static_cast<std::int64_t>(kMaxBytesLimit)));
  s.timeoutSeconds = web.Number("timeoutSeconds", s.timeoutSeconds, 0.1, 120);
  s.maxDimension = static_cast<int>(web.Int("maxDimension", s.maxDimension, 1, 16384));
  return s;
}

std::shared_ptr<ImageRequest> CurlWebRequest::GetTexture(const std::string& url, Completion completion) {
  auto request = std::make_shared<CurlImageRequest>(url, script_, std::move(completion));
  if (!script_.enabled) {
    request->Finish(Failure(ImageResult::Status::NotSent,
                            "GET " + url + " not sent: web requests are switched off in this run"));
  } else if (!HasHttpScheme(url)) {
    request->Finish(
        Failure(ImageResult::Status::ConnectionError, "GET " + url + " refused: only http and https addresses are fetched"));
  } else {
    // curl's global set-up is not thread-safe; it runs once, here on the main thread.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
      request->Finish(Failure(ImageResult::Status::ConnectionError, "GET " + url + " failed: curl could not start"));
    else
      request->Start();
  }
  return request;
}
