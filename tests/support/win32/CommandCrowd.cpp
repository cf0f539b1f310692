#include "CommandCrowd.h"

#include "ObjectNames.h"
#include "ServiceCodes.h"
#include "TestThread.h"

#include <cstring>

CommandCrowd::CommandCrowd(bool globalNames)
    : globalNames_(globalNames), start_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    // The windows belong to this thread: their greetings queue up here.
    for (int i = 0; i < SENDERS; ++i)
        windows_.push_back(std::make_unique<MessageSink>());
}

bool CommandCrowd::Run()
{
    {
        std::vector<std::unique_ptr<TestThread>> senders;
        for (int i = 0; i < SENDERS; ++i)
            senders.push_back(std::make_unique<TestThread>([this, i] { SendContextCommands(i); }));
        senders.push_back(std::make_unique<TestThread>([this] { SendPenSaves(); }));
        SetEvent(start_.Get());
    }
    ServiceCommander last;
    return last.Open(globalNames_) && last.Ping(5000) && unsent_ == 0;
}

std::vector<int32_t> CommandCrowd::Greetings(int sender) const
{
    std::vector<int32_t> ids;
    MSG message;
    while (PeekMessageA(&message, windows_[sender]->Window(), WT_PROXIMITY, WT_PROXIMITY, PM_REMOVE))
        ids.push_back(static_cast<int32_t>(message.wParam));
    return ids;
}

bool CommandCrowd::HoldsLastSave(const std::vector<uint8_t>& penFile)
{
    PENSETTINGS saved;
    if (penFile.size() != sizeof saved)
        return false;
    std::memcpy(&saved, penFile.data(), sizeof saved);
    return saved.pressureSensitivity == Sensitivity(SAVES);
}

void CommandCrowd::Count(ServiceLink::CommandResult result)
{
    if (result != ServiceLink::CommandResult::Woken)
        ++unsent_;
}

void CommandCrowd::SendContextCommands(int sender)
{
    // As the tablet interface keeps them: the section and the event.
    const ServiceLink link(globalNames_);
    MappedSection connection;
    ServiceLink::CommandEventOwner owner;
    ScopedHandle event;
    if (link.OpenSection(objnames::CONNECTION_SECTION, sizeof(ConnectionSection), connection))
        event = link.OpenCommandEventToKeep(connection, owner);
    WaitForSingleObject(start_.Get(), INFINITE);
    ContextFields context{ContextId(sender), HandleToULong(windows_[sender]->Window()),
                          CTX_OPTION_SYSTEM_CURSOR | CTX_OPTION_PACKET_MESSAGES, 0};
    auto send = [&](int32_t command, uint32_t status) {
        context.status = status;
        Count(link.SendCommand(connection, command, event.Get(), &context));
    };
    send(CMD_ADD_CONTEXT, CTX_STATUS_ON_TOP | CTX_STATUS_DISABLED);
    send(CMD_CONTEXT_ENABLE, CTX_STATUS_ON_TOP);
    send(CMD_REMOVE_CONTEXT, CTX_STATUS_ON_TOP);
    send(CMD_CONTEXT_ENABLE, CTX_STATUS_ON_TOP | CTX_STATUS_DISABLED);
    send(CMD_CONTEXT_ENABLE, CTX_STATUS_ON_TOP);
}

void CommandCrowd::SendPenSaves()
{
    // As the panel saves: the pen section first, then the command.
    const ServiceLink link(globalNames_);
    MappedSection pen;
    const bool opened = link.OpenSection(objnames::PEN_SECTION, sizeof(PenSection), pen);
    WaitForSingleObject(start_.Get(), INFINITE);
    for (int save = 1; opened && save <= SAVES; ++save) {
        pen.As<PenSection>()->pen.pressureSensitivity = Sensitivity(save);
        Count(link.SendCommand(CMD_SAVE_PEN_SETTINGS));
    }
    if (!opened)
        ++unsent_;
}
