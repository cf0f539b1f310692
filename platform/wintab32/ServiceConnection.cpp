#include "ServiceConnection.h"

#include "ObjectNames.h"
#include "ServiceLink.h"

#include <cstring>

namespace {

// Above version 5 the openers meet the library form's unprefixed objects
// first; the service program's "Global\" objects are the fallback. Older
// systems the other way round.
struct NamespaceOrder {
    bool global[2];
};

NamespaceOrder CurrentNamespaceOrder()
{
    const bool globalFirst = ServiceLink::ForThisSystem().UsesGlobalNames();
    return NamespaceOrder{{globalFirst, !globalFirst}};
}

}  // namespace

bool ServiceConnection::Open()
{
    if (IsOpen())
        return true;
    NamespaceOrder order = CurrentNamespaceOrder();
    for (bool global : order.global) {
        if (OpenIn(global))
            return true;
    }
    Close();
    return false;
}

void ServiceConnection::Close()
{
    commandEvent_.Reset();
    section_.Close();
    borrowedFrom_ = ServiceLink::CommandEventOwner{};
}

bool ServiceConnection::OpenIn(bool global)
{
    Close();
    link_ = ServiceLink(global);
    if (!link_.OpenSection(objnames::CONNECTION_SECTION, sizeof(ConnectionSection), section_))
        return false;
    commandEvent_ = link_.OpenCommandEventToKeep(section_, borrowedFrom_);
    if (commandEvent_)
        return true;
    Close();
    return false;
}

bool ServiceConnection::CommandEventIsCurrent() const
{
    // A restarted service re-initialises the section we still hold with its
    // own process id and handle.
    const ServiceLink::CommandEventOwner none{};
    return borrowedFrom_ == none || ServiceLink::CommandEventOwnerOf(section_) == borrowedFrom_;
}

bool ServiceConnection::Send(ServiceCommand command, const ContextFields& fields)
{
    if (!IsOpen())
        return false;
    if (!CommandEventIsCurrent()) {
        commandEvent_ = ServiceLink::BorrowCommandEvent(section_, borrowedFrom_);
        if (!commandEvent_)
            return false;
    }
    return link_.SendCommand(section_, command, commandEvent_.Get(), &fields) == ServiceLink::CommandResult::Woken;
}

bool ServiceConnection::ReadTabletInfo(TABLETINFO& info)
{
    NamespaceOrder order = CurrentNamespaceOrder();
    for (bool global : order.global) {
        MappedSection keyArea;
        if (ServiceLink(global).OpenSection(objnames::KEY_AREA_SECTION, KEYAREA_RECORD_OFFSET + sizeof(TABLETINFO),
                                            keyArea, FILE_MAP_READ)) {
            std::memcpy(&info, keyArea.Bytes() + KEYAREA_RECORD_OFFSET, sizeof info);
            return true;
        }
    }
    return false;
}
