#include "CommandCrowd.h"

#include "ChildProcess.h"
#include "ObjectNames.h"
#include "ServiceCodes.h"
#include "TestThread.h"

#include <cstring>

CommandCrowd::CommandCrowd(bool globalNames, std::function<std::vector<uint8_t>()> readPenFile)
    : globalNames_(globalNames),
      readPenFile_(std::move(readPenFile)),
      rounds_(SENDERS, 0),
      start_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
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
            senders.push_back(std::make_unique<TestThread>([this, i] { GoRound(i); }));
        senders.push_back(std::make_unique<TestThread>([this] { SendPenSaves(); }));
        SetEvent(start_.Get());
    }
    ServiceCommander last;
    return last.Open(globalNames_) && last.Ping(5000) && unsent_ == 0;
}

std::string CommandCrowd::Greetings(int sender) const
{
    std::string ids;
    MSG message;
    while (PeekMessageA(&message, windows_[sender]->Window(), WT_PROXIMITY, WT_PROXIMITY, PM_REMOVE))
        ids += std::to_string(message.wParam) + " ";
    return ids;
}

std::string CommandCrowd::OwnGreetings(int sender) const
{
    std::string ids;
    for (int round = 0; round < rounds_[sender]; ++round)
        ids += std::to_string(ContextId(sender)) + " ";
    return ids;
}

void CommandCrowd::Count(ServiceLink::CommandResult result)
{
    if (result != ServiceLink::CommandResult::Woken)
        ++unsent_;
}

void CommandCrowd::GoRound(int sender)
{
    // As the tablet interface keeps them: the section and the event.
    const ServiceLink link(globalNames_);
    MappedSection connection;
    ServiceLink::CommandEventOwner owner;
    ScopedHandle event;
    if (link.OpenSection(objnames::CONNECTION_SECTION, sizeof(ConnectionSection), connection))
        event = link.OpenCommandEventToKeep(connection, owner);
    ContextFields context{ContextId(sender), HandleToULong(windows_[sender]->Window()),
                          CTX_OPTION_SYSTEM_CURSOR | CTX_OPTION_PACKET_MESSAGES, 0};
    auto send = [&](int32_t command, uint32_t status) {
        context.status = status;
        Count(link.SendCommand(connection, command, event.Get(), &context));
    };
    WaitForSingleObject(start_.Get(), INFINITE);
    do {
        send(CMD_ADD_CONTEXT, CTX_STATUS_ON_TOP | CTX_STATUS_DISABLED);
        send(CMD_CONTEXT_ENABLE, CTX_STATUS_ON_TOP);
        send(CMD_REMOVE_CONTEXT, CTX_STATUS_ON_TOP);
        send(CMD_CONTEXT_ENABLE, CTX_STATUS_ON_TOP | CTX_STATUS_DISABLED);
        send(CMD_CONTEXT_ENABLE, CTX_STATUS_ON_TOP);
        ++rounds_[sender];
    } while (!savesDone_);
}

void CommandCrowd::SendPenSaves()
{
    // As the panel saves: the pen section first, then the command.
    const ServiceLink link(globalNames_);
    MappedSection pen;
    const bool opened = link.OpenSection(objnames::PEN_SECTION, sizeof(PenSection), pen);
    WaitForSingleObject(start_.Get(), INFINITE);
    for (int32_t save = 1; opened && save <= SAVES; ++save) {
        const int32_t sensitivity = 100 + save;
        pen.As<PenSection>()->pen.pressureSensitivity = sensitivity;
        Count(link.SendCommand(CMD_SAVE_PEN_SETTINGS));
        writtenSaves_ += WaitUntil([&] { return FileHolds(sensitivity); }, 5000) ? 1 : 0;
    }
    unsent_ += opened ? 0 : 1;
    savesDone_ = true;
}

bool CommandCrowd::FileHolds(int32_t sensitivity) const
{
    const std::vector<uint8_t> file = readPenFile_();
    PENSETTINGS saved;
    if (file.size() != sizeof saved)
        return false;
    std::memcpy(&saved, file.data(), sizeof saved);
    return saved.pressureSensitivity == sensitivity;
}
