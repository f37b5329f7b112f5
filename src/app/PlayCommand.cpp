#include "app/PlayCommand.h"

#include <random>

#include "app/CommandLineFile.h"
#include "app/ExitStatus.h"
#include "app/RemoteConfigList.h"
#include "app/SavedMute.h"
#include "content/AppSetup.h"
#include "content/GameContent.h"
#include "engine/DataDirectory.h"
#include "engine/DataDirectoryClaim.h"
#include "engine/Engine.h"
#include "frontend/FrontEnd.h"
#include "platform/Time.h"
#include "services/CurlWebRequest.h"
#include "sim/Bot.h"
#include "sim/BotStrategy.h"

int RunPlayCommand(const PlayCommandArgs& args, std::ostream& out, std::ostream& err) {
  std::optional<BotStrategy> strategy;
  if (!args.bot.empty()) {
    std::string problem;
    strategy = BotStrategy::Parse(args.bot, problem);
    if (!strategy) {
      err << "chapak play: " << problem << '\n';
      return 2;
    }
  }
  std::string listProblem;
  const std::optional<std::vector<std::string>> remoteConfigs = RemoteConfigList(args.remoteConfigPath, listProblem);
  if (!remoteConfigs) {
    err << "chapak play: " << listProblem << '\n';
    return 2;
  }
  for (const std::string& unusable :
       {CommandLineFile::ServicesProblem(args.servicesPath), CommandLineFile::RemoteConfigsProblem(*remoteConfigs)}) {
    if (unusable.empty()) continue;
    err << "chapak play: " << unusable << '\n';
    return 2;
  }
  std::string why;
  if (!FrontEnd::DisplayAvailable(why)) {
    err << "chapak play: no display to open the game window on (" << why
        << "); `chapak sim` runs the game headless.\n";
    return 2;
  }
  GameContent::ContentError contentError;
  const std::optional<GameContent> content = GameContent::Load(GameContent::DefaultDir, contentError);
  if (!content) {
    err << "chapak play: " << contentError.Text() << '\n';
    return 2;
  }

  AppSetup::Options setupOptions;
  setupOptions.seed = args.seed ? *args.seed : std::random_device{}();
  setupOptions.dataDir = DataDirectory::Resolve(args.dataDir);
  std::string problem;
  const std::unique_ptr<DataDirectoryClaim> claim = DataDirectoryClaim::Take(setupOptions.dataDir, problem);
  if (!claim) {
    err << "chapak play: " << problem << '\n';
    return 2;
  }
  // The studio's live values unless the command line names other ones; `sim` has none by default.
  setupOptions.remoteConfigPaths = remoteConfigs->empty()
                                       ? std::vector<std::string>{std::string(GameContent::DefaultDir) + "/" +
                                                                  kShippedRemoteValues}
                                       : *remoteConfigs;
  setupOptions.servicesPath = args.servicesPath;
  // The player answers the consent forms; a demo bot's run answers them as the scenario says.
  setupOptions.playerAnswersConsent = !strategy;
  setupOptions.webRequests = [](const ServiceScenario& scenario) {
    return std::make_unique<CurlWebRequest>(CurlWebRequest::ScriptFrom(scenario));
  };
  AppSetup setup(setupOptions, *content);
  Engine& engine = setup.GetEngine();

  FrontEnd::Options windowOptions;
  windowOptions.fullscreen = args.fullscreen;
  windowOptions.screenshotDir = args.screenshotDir;
  windowOptions.assetsDir = GameContent::DefaultDir;
  windowOptions.muteMemory = SavedMute();
  FrontEnd window(engine, windowOptions);
  if (!window.Ok()) {
    err << "chapak play: cannot open the game window (" << window.Error()
        << "); `chapak sim` runs the game headless.\n";
    return 2;
  }

  std::optional<Bot> bot;
  if (strategy) bot.emplace(*strategy, false, setupOptions.seed);
  if (bot || !args.screenshotDir.empty())
    engine.Tracer().SetListener([&bot, &window](const Trace::Fields& line) {
      if (bot) bot->Hear(line);
      window.Hear(line);
    });
  setup.LoadFirstScene();
  window.Run(args.quitAfter, [&bot] {
    // The demo bot's clock runs on under a full-screen ad, which it closes like a player.
    if (bot) bot->Act(Time::RealtimeSinceStartup());
  });
  engine.Tracer().SetListener(nullptr);
  out << "chapak play: seed " << setupOptions.seed << '\n';
  if (!engine.Store().LastWriteSaved()) {
    err << "chapak play: the progress of this game could not all be saved (the error above says why)\n";
    return kExitUnsaved;
  }
  return 0;
}

extern "C" int chapak_run_play(const PlayCommandArgs& args, std::ostream& out, std::ostream& err) {
  return RunPlayCommand(args, out, err);
}
