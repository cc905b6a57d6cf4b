#pragma once

#include "load_support.h"

// Each mode runs for run.seconds (plus a short warm-up), prints its figures and answers the
// process's exit code: 0 when every measured request was answered as it should be.
namespace load {

int runSteady(const Run &run, QTextStream &out);
// Hundreds of clients trickle requests that never end while probes time fresh requests.
int runSlowClients(const Run &run, QTextStream &out);
// Connections pipeline requests and never read; the sandbox's memory is sampled throughout.
int runGreedy(const Run &run, QTextStream &out);
// A long answer asked for again and again while small requests time how long they wait.
int runLargeAnswer(const Run &run, QTextStream &out);

} // namespace load
