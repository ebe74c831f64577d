#pragma once
// One tuning row of a hearse (levels 0-5). The hearse builders use their own values; the rows
// are kept for the table's completeness.
#include <array>
#include <optional>
#include <vector>

struct HearseData {
  int id = 0;
  float distance = 1.5f;  // metres kept to the car ahead
  float speed = 0.0f;     // metres per second
  int loadNum = 0;        // porters (and corpses) it brings
  int cargoNum = 0;
  std::optional<std::array<int, 3>> price;

  HearseData() = default;
  HearseData(float speed, int loadNum, int cargoNum, std::optional<std::array<int, 3>> price)
      : speed(speed), loadNum(loadNum), cargoNum(cargoNum), price(price) {}

  static void InitData(std::vector<HearseData>& list);
};
