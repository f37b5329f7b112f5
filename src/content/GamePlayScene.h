#pragma once
// GamePlayScene: the gameplay scene "GamePlay", assembled from the match, selection, progression
// and flow templates: the main menu with its two mode buttons, the character selection screen,
// the match-making panel, the match HUD, the win and fail screens, the round engine, the level
// setup, the tutorial hand and the start-up decision (Direct_Play). Every load builds it from
// scratch; the data assets it hands to the components (the level and character tables built from
// the content, and GameData's setting, keys and sounds) live on across loads.
//
// The program calls Register once per engine run, after loading the content; the run keeps the
// assets (its RunContext owns them).

class GameContent;

class GamePlayScene {
public:
  static constexpr const char* kName = "GamePlay";

  // Builds the data assets from `content` (fresh for this run: the name shuffles and the
  // player's mark start from the content's order), fills GameData's sound table and registers
  // the "GamePlay" builder.
  static void Register(const GameContent& content);
  // The builder itself, for callers that wrap it (the simulator checks the bus before each build).
  static void Build();
};
