#pragma once
// What the logic needs from the platform, as small interfaces: the random
// generator, message boxes, the command launcher and the end of the program.
// The real program implements them with Qt (app/); the tests script them.

#include <string_view>

namespace contabrio {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Seeds the generator from the system clock.
  virtual void SeedRandom() = 0;
  // The next value, single precision, uniform in [0, 1); never 1.
  virtual float NextRandom() = 0;
};

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

class Platform : public RandomSource {
 public:
  // A modal message box; gives back the button pressed.
  virtual Answer MessageBox(std::string_view text, Buttons buttons, std::string_view title) = 0;
  // Starts a command line with its window hidden and does not wait for it.
  virtual void Launch(std::string_view commandLine) = 0;
  // Called once when the program ends; the window model runs nothing after it.
  virtual void EndProgram() = 0;
};

}  // namespace contabrio
