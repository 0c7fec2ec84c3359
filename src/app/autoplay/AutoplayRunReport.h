#pragma once
// What one finished autoplay run prints: a single compact JSON line on stdout, read by tools
// and tests, so its keys, their order and their types are a contract.
#include <string>

namespace bc {

struct AutoplayRunReport {
    enum class Result { Win, Lose, Restart };

    int level = 0;           // the stored "Level" when the run's scene loaded
    Result result = Result::Restart;
    double playTime = 0;     // scaled seconds from the vehicle being ready to the end
    int coins = 0;           // coins collected in the run
    int moneyTotal = 0;      // the balance after the run

    static const char* ResultName(Result result);
    // {"level":..,"result":"win|lose|restart","play_time":..,"coins":..,"money_total":..}
    // with play_time rounded to hundredths; no trailing newline.
    std::string ToJsonLine() const;
};

}  // namespace bc
