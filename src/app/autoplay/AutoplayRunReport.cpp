#include "app/autoplay/AutoplayRunReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace bc {

const char* AutoplayRunReport::ResultName(Result result)
{
    switch (result) {
    case Result::Win: return "win";
    case Result::Lose: return "lose";
    case Result::Restart: return "restart";
    }
    return "restart";
}

std::string AutoplayRunReport::ToJsonLine() const
{
    // ordered_json keeps the documented key order; a non-finite time (a clock gone wrong)
    // would serialise as null and break readers, so it reads as 0 instead.
    const double time = std::isfinite(playTime) && playTime > 0 ? std::round(playTime * 100.0) / 100.0 : 0.0;
    nlohmann::ordered_json line;
    line["level"] = level;
    line["result"] = ResultName(result);
    line["play_time"] = time;
    line["coins"] = coins;
    line["money_total"] = moneyTotal;
    return line.dump();
}

}  // namespace bc
