// Nine Lives - sfxgen: the catalogue of every sound the game ships.
#pragma once

#include <vector>

#include "synth.hpp"

namespace sfx {

struct SoundDef {
    const char* fileName;  // written as OUTDIR/fileName
    Audio (*render)();
};

// All sounds, in a fixed order.
const std::vector<SoundDef>& allSounds();

// effects.cpp
Audio renderJump();
Audio renderDeath();
Audio renderShieldSwitch();
Audio renderShieldImpact();
Audio renderLifeShard();
Audio renderNewLife();
Audio renderCountdownTick();
Audio renderCountdownGo();
Audio renderButtonClick();
Audio renderLifeLost();
Audio renderGameOver();
Audio renderCoin();
Audio renderSpeedBonus();
Audio renderBoom();
// A short effect that loops seamlessly (file names start with "loop_").
Audio renderRattleLoop();
Audio renderFocusTick();
Audio renderMusicMenu();

// music.cpp
Audio renderMusicStreet();

}  // namespace sfx
