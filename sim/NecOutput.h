#pragma once
// Reads the output file of nec2c (Debian's NEC-2 in C): for each frequency its input impedance
// and the rows of its radiation patterns; a fatal error that nec2c wrote at the end of the file
// as an error. Qt-free; never throws but for want of memory.

#include <complex>
#include <string>
#include <string_view>
#include <vector>

// One row of a RADIATION PATTERNS block: the first five fields (nec2c leaves the polarisation
// columns blank where a gain is -999.99, so nothing after them is read).
struct TPatternRow {
    double Theta;       // degrees
    double Phi;         // degrees
    double Vertical;    // dB
    double Horizontal;  // dB
    double Total;       // dB
};

struct TNecFrequency {
    double Frequency;                        // MHz, from the FREQUENCY block: 5 digits only
    std::complex<double> Impedance;          // ohm, the first row of ANTENNA INPUT PARAMETERS
    bool PowerGain;                          // every pattern's header says POWER GAINS, none DIRECTIVE
    std::vector<std::vector<TPatternRow>> Patterns;  // each RADIATION PATTERNS block, in order
};

struct TNecOutput {
    // In the order nec2c ran them; after an error only those read in full before it (a frequency
    // counts as read in full when the next one begins or the run ends normally).
    std::vector<TNecFrequency> Frequencies;
    // Empty for a run that ended normally (its last line "TOTAL RUN TIME"); otherwise nec2c's own
    // error text as it wrote it, its lines joined by a blank (for example "NO SEGMENT HAS AN ITAG
    // OF 7"), or a Russian sentence of the reader's, UTF-8, for output it cannot read (a number
    // that is NaN or not a number, a frequency without its impedance, a file cut short).
    std::string Error;
    // Error is nec2c's own text, not the reader's sentence.
    bool ErrorFromNec = false;
};

TNecOutput ReadNecOutput(std::string_view text);
