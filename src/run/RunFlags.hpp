#pragma once
// The run controller's three flags, for the moving parts of the game that test them every
// frame: a combat or pickup file includes this header, not the whole run controller. Each
// reads false while there is no run controller (tests that build a bare world).
namespace game {

bool RunPaused();      // UIController.Paused: nothing of the run advances
bool WaveAppearing();  // UIController.WaveAppearing: a wave announcement is showing
bool BoomTime();       // UIController.BoomTime: the time freeze runs

}  // namespace game
