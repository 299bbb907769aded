// The scripted game of two players on the map "verdane": red, a human at
// this device with the password "red", and blue, a computer player served by
// the built-in player. Red buys two tanks, lands near blue, drives his tanks
// along searched paths, fights blue's units, builds a material depot with
// his constructor and plays several turns; the autosave is written every
// turn. Failed checks go to failures.
#pragma once

void play_scripted_game();
