/*
 * Checks the login from the client's answer to the stored profile. `FacebookManager` is driven
 * first with a scripted client, to pin who is told, in what order and what reaches the profile and
 * the logs, and then with the local client, whose sign-in dialog asks for a name. Listeners are
 * kept under the address of an owner and hear the state whenever anyone registers, so tests clear
 * their records after registering.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/user_profile.h"
#include "engine/log.h"
#include "flow/flow_world.h"
#include "services/facebook_manager.h"
#include "services/local_clients.h"
#include "services/scripted_clients.h"
#include "services/service_dialogs.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

// Ownership moves to the manager, and the raw pointer stays usable until the next `SetClient`.
// Tests use it to set the name or hold back answers.
ScriptedLoginClient* UseScripted(bool succeed) {
  auto client = std::make_unique<ScriptedLoginClient>(succeed);
  ScriptedLoginClient* raw = client.get();
  FacebookManager::Instance()->SetClient(std::move(client));
  return raw;
}

FacebookManager& Facebook() { return *FacebookManager::Instance(); }
UserData& User(FlowWorld& w) { return w.Data().GetUser(); }

// Joins the manager's own log text with the engine's lines, so a check that something is absent
// covers both places.
std::string AllLogged(FlowWorld& w) {
  std::string all = w.Manager().logMessage;
  for (const auto& line : engine::TakeLoggedLines()) all += line + "\n";
  return all;
}

TEST(DisplayNames, ArePlainTextOfOneToTwentyFourCharacters) {
  struct Case {
    const char* text;
    const char* name;  // null: refused
  };
  // Outer spaces are trimmed before the length is judged, so three spaces count as empty. The
  // limit is in characters, not bytes: 24 times Å is 48 bytes in UTF-8 and passes, while 25 digits
  // fail. The byte 0xFF never occurs in valid UTF-8.
  for (auto [text, name] : {Case{"Ana", "Ana"}, Case{"  Ana Lima ", "Ana Lima"}, Case{"", nullptr}, Case{"   ", nullptr},
                            Case{"<b>Ana</b>", nullptr}, Case{"Ana\nLima", nullptr}, Case{"Zoë Ødegård", "Zoë Ødegård"},
                            Case{"123456789012345678901234", "123456789012345678901234"},
                            Case{"1234567890123456789012345", nullptr}, Case{"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"},
                            Case{"bad \xff byte", nullptr}}) {
    const auto plain = PlainDisplayName(text);
    if (name) {
      EXPECT_EQ(plain.value_or("(refused)"), name) << text;
    } else {
      EXPECT_FALSE(plain) << text;
    }
  }
}

TEST(SocialLogin, ASuccessStoresTheAccountTellsTheListenersThenTheCallerAndTakesTheName) {
  FlowWorld w;
  UseScripted(true)->name = "Ana";
  std::vector<std::string> order;
  Facebook().AddCallbackLogin(&order, [&](bool isLogin) { order.push_back(isLogin ? "listener:in" : "listener:out"); });
  // Registering has already called the listener once with the current state; only the login's own
  // calls should count.
  order.clear();
  engine::ClearLoggedLines();
  w.Manager().logMessage.clear();
  Facebook().LoginFacebook([&](bool success) { order.push_back(success ? "caller:in" : "caller:out"); });
  EXPECT_EQ(order, (std::vector<std::string>{"listener:in", "caller:in"}));
  EXPECT_TRUE(User(w).facebook.isLogin);
  EXPECT_EQ(User(w).facebook.id, ScriptedLoginClient::kUserId);
  EXPECT_EQ(User(w).nickname, "Ana");
  EXPECT_NE(w.StoredText().find("\"nickname\":\"Ana\""), std::string::npos);
  EXPECT_NE(w.StoredText().find("\"isLogin\":true"), std::string::npos);
  // The success line must be there, which proves that logging worked; without it the three absence
  // checks below would pass on an empty log.
  const std::string logged = AllLogged(w);
  EXPECT_NE(logged.find("LOGIN FB SUCCESS"), std::string::npos);
  EXPECT_EQ(logged.find(ScriptedLoginClient::kUserId), std::string::npos) << "never the account id:\n" << logged;
  EXPECT_EQ(logged.find("Ana"), std::string::npos) << "never the name:\n" << logged;
  EXPECT_EQ(logged.find("public_profile"), std::string::npos) << "never the token's permissions:\n" << logged;
  // The listener captures locals by reference, so it has to be removed before they go out of
  // scope.
  Facebook().RemoveCallbackLogin(&order);
}

TEST(SocialLogin, AFailureChangesNothingAndANameWithMarkupIsNotTaken) {
  FlowWorld w;
  UseScripted(false);
  // Starts as true, so false afterwards proves that the callback was called.
  bool answer = true;
  Facebook().LoginFacebook([&](bool success) { answer = success; });
  EXPECT_FALSE(answer);
  EXPECT_FALSE(User(w).facebook.isLogin);
  EXPECT_FALSE(Facebook().IsLogin());

  // A refused name does not refuse the login: the account is signed in and just the nickname is
  // left alone.
  UseScripted(true)->name = "<color=red>Boss</color>";
  Facebook().LoginFacebook();
  EXPECT_TRUE(Facebook().IsLogin());
  EXPECT_EQ(User(w).nickname, "Guest") << "the nickname stays as it was";
}

TEST(SocialLogin, EveryRegistrationTellsEveryListenerTheStateAgain) {
  FlowWorld w;
  UseScripted(true);
  std::vector<bool> first, second;
  // `a` and `b` serve only as two distinct addresses to register under.
  int a = 0, b = 0;
  Facebook().AddCallbackLogin(&a, [&](bool isLogin) { first.push_back(isLogin); });
  Facebook().LoginFacebook();
  Facebook().AddCallbackLogin(&b, [&](bool isLogin) { second.push_back(isLogin); });
  // False from its own registration, true from the login, and true again because `b` registered.
  EXPECT_EQ(first, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(second, std::vector<bool>{true});
  Facebook().RemoveCallbackLogin(&a);
  Facebook().RemoveCallbackLogin(&b);
}

TEST(SocialLogin, OfTwoLoginsOnlyTheLatestCallerHearsButEveryAnswerReachesTheListeners) {
  FlowWorld w;
  ScriptedLoginClient* client = UseScripted(true);
  // Holds both answers until both logins are under way. There is one slot for the caller, so the
  // second login replaces the first callback and then receives both answers.
  client->holdAnswers = true;
  int listener = 0, heard = 0;
  int first = 0, second = 0;
  Facebook().AddCallbackLogin(&listener, [&](bool) { ++heard; });
  heard = 0;
  Facebook().LoginFacebook([&](bool) { ++first; });
  Facebook().LoginFacebook([&](bool) { ++second; });
  client->AnswerHeld();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(heard, 2);
  Facebook().RemoveCallbackLogin(&listener);
}

TEST(SocialLogin, LogoutClearsTheAccountOnceAndTellsTheListeners) {
  FlowWorld w;
  UseScripted(true);
  Facebook().LoginFacebook();
  // Set by hand to show that a logout clears the login and the id but not this flag, so signing in
  // again cannot earn the bonus twice.
  User(w).facebook.isReward = true;
  std::vector<bool> heard;
  int owner = 0;
  Facebook().AddCallbackLogin(&owner, [&](bool isLogin) { heard.push_back(isLogin); });
  heard.clear();
  Facebook().Logout();
  Facebook().Logout();  // logged out already: nothing
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(User(w).facebook.isLogin);
  EXPECT_EQ(User(w).facebook.id, "");
  EXPECT_TRUE(User(w).facebook.isReward) << "the bonus stays paid";
  EXPECT_NE(w.StoredText().find("\"isLogin\":false"), std::string::npos);
  Facebook().RemoveCallbackLogin(&owner);
}

// Each test starts with a fresh local client. `Login` lets the frames settle, so the dialog, if
// one is needed, is open when it returns.
class LocalSignIn : public ::testing::Test {
 protected:
  FlowWorld w;
  std::vector<bool> answers;
  void SetUp() override { Facebook().SetClient(std::make_unique<LocalSocialLoginClient>()); }
  void Login() {
    Facebook().LoginFacebook([this](bool success) { answers.push_back(success); });
    w.Settle();
  }
  SignInDialog* Dialog() { return w.Shown<SignInDialog>(); }
};

TEST_F(LocalSignIn, AsksForANameAndKeepsARandomLocalId) {
  Login();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->inputName->text, "Guest") << "the nickname is offered";
  Dialog()->inputName->SetText("<i>Ana</i>");
  ASSERT_TRUE(w.Press("ok"));
  EXPECT_NE(Dialog(), nullptr) << "a name with markup is refused in the dialog";
  EXPECT_FALSE(Dialog()->txtProblem->label->text.empty());
  Dialog()->inputName->SetText("Ana");
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(User(w).nickname, "Ana");
  const std::string id = User(w).facebook.id;
  EXPECT_EQ(id.rfind("local-", 0), 0u) << id;
  // Six characters of "local-" and sixteen more.
  EXPECT_EQ(id.size(), 22u);

  Facebook().Logout();
  Login();
  ASSERT_NE(Dialog(), nullptr) << "after a logout the name is asked again";
  EXPECT_EQ(Dialog()->inputName->text, "Ana");
  ASSERT_TRUE(w.Press("ok"));
  // Logging out empties the id in the account, yet the next sign-in brings the same one back, so
  // players keep their identity across logouts.
  EXPECT_EQ(User(w).facebook.id, id) << "the profile keeps its id";
}

TEST_F(LocalSignIn, AProfileStillSignedInSignsInAtOnceAndLeavingTheDialogCancels) {
  Login();
  // Accepts the offered nickname unchanged.
  ASSERT_TRUE(w.Press("ok"));
  // The next run's client finds the profile signed in, as the start-up login does.
  Facebook().SetClient(std::make_unique<LocalSocialLoginClient>());
  // The stored profile says signed in, but a new client starts signed out until a login is asked
  // for. That login then succeeds without a dialog.
  EXPECT_FALSE(Facebook().IsLogin());
  Login();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(Facebook().IsLogin());

  // Without the logout the next login would again succeed at once and there would be no dialog to
  // close.
  Facebook().Logout();
  answers.clear();
  Login();
  ASSERT_TRUE(w.Press("close"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(Facebook().IsLogin());
}

TEST_F(LocalSignIn, ADialogGoneWithItsSceneStillAnswers) {
  Login();
  ASSERT_NE(Dialog(), nullptr);
  // Changing the scene removes the dialog without a button press. The caller must still hear
  // false, or it would wait for ever.
  w.OpenIsland(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
