/*
 * Pairs each output file name with the function that renders it, so one loop over the table can
 * reach them all. Building the table renders nothing: it holds plain function pointers, and sound
 * is made only when a caller invokes one.
 */
#include "sounds.hpp"

namespace sfx {

const std::vector<SoundDef>& allSounds() {
    // Built on the first call; later calls return a reference to the same vector.
    static const std::vector<SoundDef> kSounds = {
        {"music_street.wav", &renderMusicStreet},
        {"jump.wav", &renderJump},
        {"death.wav", &renderDeath},
        {"shield_switch.wav", &renderShieldSwitch},
        {"shield_impact.wav", &renderShieldImpact},
        {"life_shard.wav", &renderLifeShard},
        {"new_life.wav", &renderNewLife},
        {"countdown_tick.wav", &renderCountdownTick},
        {"countdown_go.wav", &renderCountdownGo},
        {"button_click.wav", &renderButtonClick},
        {"life_lost.wav", &renderLifeLost},
        {"game_over.wav", &renderGameOver},
        {"coin.wav", &renderCoin},
        {"speed_bonus.wav", &renderSpeedBonus},
        {"boom.wav", &renderBoom},
        {"loop_rattle.wav", &renderRattleLoop},
        {"focus_tick.wav", &renderFocusTick},
        {"music_menu.wav", &renderMusicMenu},
    };
    return kSounds;
}

}  // namespace sfx
