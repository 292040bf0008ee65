#pragma once
// The designs the model's tests share: a tiny one written by hand, with numbers that read back as
// written, and the start-up design as the engine calculates it.

#include "engine/DesignRecord.h"
#include "sim/SimSettings.h"
#include "tests/support/DesignFixtures.h"

#include <string_view>
#include <vector>

namespace model_designs {

// Four elements at Tau 0.8 from 0.4 m to 0.78125 m, the longest 0.125 m from the boom end; a
// 10 mm boom whose halves stand 20 mm apart.
inline TDesignResult TinyDesign()
{
    TDesignResult d{};
    d.LowFreq = 200;
    d.HighFreq = 350;
    d.Tau = 0.8;
    d.Sigma = 0.1;
    d.FeederImpedance = 50;
    d.BoomDiameter = 10;
    d.BoomSpacing = 20;
    d.Gain = 7.2;
    d.ElementCount = 4;
    d.Elements[0] = {1, 0.4, 0.2, 0.05, 0.315625};
    d.Elements[1] = {2, 0.5, 0.25, 0.0625, 0.265625};
    d.Elements[2] = {3, 0.625, 0.3125, 0.078125, 0.203125};
    d.Elements[3] = {4, 0.78125, 0.390625, 0, 0.125};
    d.TotalElementLength = 2.30625;
    d.BoomLength = 0.315625;
    return d;
}

// 4 mm elements, swept from 100 to 150 MHz: 5, 7, 7 and 9 segments, each 20 radii long or more.
inline TSimSettings TinySettings()
{
    return TSimSettings{4, false, 100, 150, 2, 50};
}

inline TDesignResult StartupDesign()
{
    return CalculatedDesign(DefaultInput);
}

// A design with the settings a model of it is built for, named for the test's trace.
struct TModelCase {
    std::string_view name;
    TDesignResult design;
    TSimSettings settings;
};

// The tiny design, and the start-up design with the window's defaults.
inline std::vector<TModelCase> TinyAndStartup()
{
    const TDesignResult startup = StartupDesign();
    return {{"Tiny", TinyDesign(), TinySettings()}, {"Startup", startup, DefaultSimSettings(startup)}};
}

}  // namespace model_designs
