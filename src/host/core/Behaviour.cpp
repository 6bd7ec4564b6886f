/*
 * Forwards a behaviour's sequence and service calls to its engine, passing the behaviour as owner
 * so that StopAllSequences can name whose sequences to end.
 */
#include "host/core/Behaviour.hpp"

#include "host/core/Engine.hpp"

namespace host {

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    return engine().sequences().Start(std::move(sequence), this);
}

void Behaviour::StopSequence(SequenceHandle handle) { engine().sequences().Stop(handle); }
void Behaviour::StopAllSequences() { engine().sequences().StopAll(this); }
Time& Behaviour::time() const { return engine().time(); }
Random& Behaviour::random() const { return engine().random(); }
Log& Behaviour::log() const { return engine().log(); }

}  // namespace host
