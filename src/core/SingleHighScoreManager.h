#pragma once
// The stored best score: "highscore", a float in the settings store, 0 when
// absent. Only ResetHighScore deletes it, and it then raises "HighScoreReset".
namespace game {

class SingleHighScoreManager {
 public:
  static constexpr const char* kKey = "highscore";
  static float GetHighScore();
  // Stores `newHighscore` when it beats the stored value; false (nothing stored) otherwise.
  static bool SaveNewHighScore(float newHighscore);
  static void ResetHighScore();
};

}  // namespace game
