/*
 * Turns a window's design table into its keyboard order by giving each focusable control a sort
 * place and returning the sorted control indexes.
 */
#include "frame/design.h"

#include <algorithm>

namespace contabrio {

std::vector<std::uint8_t> TabStops(const WindowDesign& window) {
  const auto& controls = window.controls;
  struct Stop {
    int place;
    int tab;
    std::uint8_t index;
  };
  std::vector<Stop> stops;
  for (std::uint8_t i = 0; i < controls.size(); ++i) {
    const ControlDesign& c = controls[i];
    if (!c.takesFocus()) continue;
    // Options with tab indexes 3 and 7 under one parent both get place 3, so a text box at 5
    // follows both.
    int place = c.tabIndex;
    if (c.kind == ControlKind::OptionButton)
      for (const ControlDesign& other : controls)
        if (other.kind == ControlKind::OptionButton && other.parent == c.parent)
          place = std::min(place, other.tabIndex);
    stops.push_back({place, c.tabIndex, i});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.place != b.place ? a.place < b.place : a.tab < b.tab;
  });
  std::vector<std::uint8_t> order;
  order.reserve(stops.size());
  for (const Stop& s : stops) order.push_back(s.index);
  return order;
}

}  // namespace contabrio
