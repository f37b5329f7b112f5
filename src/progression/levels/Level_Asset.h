#pragma once
// Level_Asset: the data of one single-player level, one entry of the level table that
// Level_Container_Asset holds. Loaded from assets/levels.json by GameContent; read by the level
// setup, which seats PlayerCount characters and copies MachliCount into the round limit.
struct Level_Asset {
  int PlayerCount = 3;  // characters at the table, the player included
  int MachliCount = 2;  // phases of the chant the level lasts
};
