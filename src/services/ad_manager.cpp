/*
 * Shows adverts through the client it holds and passes a video's events back to the caller who
 * asked for it. A show call stores the callback and the owner's id, the client's events lead to
 * Report, and Report puts them off through the frame loop before the callback runs. Both reports
 * of a watched video read the same stored callback and owner.
 */
#include "services/ad_manager.h"

#include <spdlog/spdlog.h>

#include "engine/widgets.h"
#include "services/analytics_manager.h"

namespace summit {

void AdManager::SetClient(std::unique_ptr<AdvertClient> client) {
  if (!client) return;
  client_ = std::move(client);
  client_->LoadInterstitial();
  client_->LoadRewardVideo();
}

void AdManager::ShowInterstitial() {
  if (!video) return;
  if (!client_->IsInterstitialLoaded()) {
    client_->LoadInterstitial();
    return;
  }
  AnalyticsManager::Instance()->LogShowInterstitial();
  client_->ShowInterstitial();
}

void AdManager::ShowRewardVideo(const engine::Node& owner, CallbackWatchVideo callback) {
  if (!IsLoadedVideo()) {
    client_->LoadRewardVideo();
    return;
  }
  // Stored before the client is called, since a client may raise its events inside that call.
  callback_ = std::move(callback);
  owner_ = owner.Id();
  AnalyticsManager::Instance()->LogShowRewardVideo();
  client_->ShowRewardVideo({[this] { OnVideoRewardComplete(); }, [this] { OnVideoRewardFail(); }});
}

void AdManager::OnVideoRewardComplete() {
  outcome_ = true;
  Report(true);
}

void AdManager::OnVideoRewardFail() {
  outcome_ = false;
  Report(false);
}

void AdManager::Report(bool success) {
  engine::World* world = GetWorld();
  if (!world) return;
  // Never from inside the client's event: at the end of the frame, and a moment later.
  world->AtEndOfFrame(this, [this, success] {
    Invoke(success ? "VideoSuccess" : "VideoFail", kReportDelay, [this, success] {
      // A watched video also closes with a false report, so the next one is requested here and not
      // after the true one.
      if (!success && !IsLoadedVideo()) client_->LoadRewardVideo();
      if (!callback_) return;
      if (!engine::FindNodeById(*GetWorld(), owner_)) {
        if (success) spdlog::error("VIDEO REWARD DROPPED: what it was for is gone");  // fixed text: tests read it
        return;
      }
      CallbackWatchVideo callback = callback_;  // the callback may start another video
      callback(success);
    });
  });
}

}  // namespace summit
