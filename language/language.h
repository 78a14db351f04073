#pragma once
// The display language. It is held nowhere but in the caption of the menu
// item C_Lingua: "Change In English" while the interface is Italian,
// "Cambia Lingua" while it is English.

#include <string_view>

#include "frame/window_model.h"
#include "language/catalogue.h"

namespace contabrio::language {

// The caption is exactly "Change In English": Italian; anything else: English.
bool ItalianTest(WindowModel& m);
// The caption is exactly "Cambia Lingua": English; anything else: Italian.
bool EnglishTest(WindowModel& m);

// The line of encouragement of the result window, by result and language.
std::string_view Encouragement(WindowModel& m, bool good);

}  // namespace contabrio::language

namespace contabrio::F_Principale {
void C_Lingua_Click(WindowModel& m);
}
namespace contabrio::F_Istruzioni {
void Form_Activate(WindowModel& m);
}
namespace contabrio::F_Imput {
void Form_Activate(WindowModel& m);
}
namespace contabrio::F_Risultato {
void Form_Activate(WindowModel& m);
}
