// qvCpyMgr: the copy manager of a document (quick copies typed as entries).
#pragma once

class TStMediator;

class TCopyManager {
public:
    explicit TCopyManager(TStMediator *mediator) : m_mediator(mediator) {}
    TCopyManager(const TCopyManager &) = delete;
    TCopyManager &operator=(const TCopyManager &) = delete;

private:
    [[maybe_unused]] TStMediator *m_mediator;
};
