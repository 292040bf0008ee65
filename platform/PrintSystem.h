#pragma once
// Whether the print system took the job a printer has just finished: Qt hands the job over when
// the painter ends and drops the answer. Throws std::runtime_error with the print system's reason
// when it refused the job; returns quietly when it took it or when there is nothing to ask.

class QPrinter;

void ThrowIfThePrintSystemRefused(const QPrinter& printer);
