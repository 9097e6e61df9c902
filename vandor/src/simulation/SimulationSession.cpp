/*
 * Creates the two lists the session owns, and on destruction has the mailslot reader forget the
 * session before they are freed.
 */
#include "simulation/SimulationSession.h"

#include "editor/FuncDataList.h"
#include "simulation/MailslotReader.h"
#include "simulation/SimVarList.h"

SimulationSession::SimulationSession() : simVars(new SimVarList), funcDataList(new FuncDataList) {}

SimulationSession::~SimulationSession() {
    MailslotReader::Forget(*this);
    delete simVars;
    simVars = nullptr;
    delete funcDataList;
    funcDataList = nullptr;
}
