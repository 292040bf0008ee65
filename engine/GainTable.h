#pragma once
// Estimated gain in dBi for a pair of design constants, looked up in a fixed 9 x 10 table after
// both are rounded to two decimals (see Rounding.h). Never throws; 0 for a pair outside the table
// (Sigma below 0.06 or Tau below 0.80 after rounding).

double EstimateGain(double Tau, double Sigma);
