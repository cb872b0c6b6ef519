/*
 * Passes each record to a single process-wide sink pointer that it does not own, or drops it.
 */
#include "platform/base/Trace.h"

namespace eng {

namespace {
TraceSink* g_sink = nullptr;
}

void Trace::Record(std::string_view kind, std::initializer_list<TraceField> fields) {
  if (g_sink) g_sink->Record(kind, fields);
}
void Trace::SetSink(TraceSink* sink) { g_sink = sink; }
TraceSink* Trace::Sink() { return g_sink; }

}  // namespace eng
