#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "services/platform_clients.h"
#include "shell/mono_singleton.h"

namespace summit {

// Rewarded videos and interstitials over the advertising client chosen at start-up (silent until
// one is set). A video's caller hears from the frame loop, each report at the end of a frame and
// 0.2 s later: true once the video was watched to its end, then false when it closes; a video
// left early gives only false. Callers pay on true and ignore false.
class AdManager : public MonoSingleton<AdManager> {
 public:
  static constexpr bool kRunLong = true;
  static constexpr float kReportDelay = 0.2f;
  using CallbackWatchVideo = std::function<void(bool success)>;
  AdManager() : MonoSingleton("AdManager") {}

  // Takes the client and asks it for an interstitial and a video.
  void SetClient(std::unique_ptr<AdvertClient> client);
  AdvertClient& Client() { return *client_; }

  bool video = true;  // interstitials allowed

  // The island map asks for one each time it has been set up.
  void ShowInterstitial();
  // With no video ready a new one is asked for and the caller hears nothing. `owner` is what the
  // reward is for: a report that arrives after it is gone is dropped.
  void ShowRewardVideo(const engine::Node& owner, CallbackWatchVideo callback);
  bool IsLoadedVideo() const { return client_->IsRewardVideoLoaded(); }
  bool IsRewardVideoLoaded() const { return IsLoadedVideo(); }
  void ReloadRewardVideo() { client_->LoadRewardVideo(); }

 private:
  void OnVideoRewardComplete();
  void OnVideoRewardFail();
  void Report(bool success);

  std::unique_ptr<AdvertClient> client_ = std::make_unique<SilentAdvertClient>();
  CallbackWatchVideo callback_;  // the current video's caller; kept after its reports
  uint64_t owner_ = 0;
  bool outcome_ = false;  // the last video: true rewarded, false closed without reward
};

}  // namespace summit
