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
    // Made on this thread: the greetings queue up here.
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
    return last.Open(globalNames_) && last.Ping(5000);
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
        ids += std::to_string(1000 + sender) + " ";
    return ids;
}

void CommandCrowd::GoRound(int sender)
{
    // The section and the event kept, as the tablet interface keeps them.
    const ServiceLink link(globalNames_);
    MappedSection connection;
    ServiceLink::CommandEventOwner owner;
    link.OpenSection(objnames::CONNECTION_SECTION, sizeof(ConnectionSection), connection);
    const ScopedHandle event = link.OpenCommandEventToKeep(connection, owner);
    ContextFields fields{1000 + sender, HandleToULong(windows_[sender]->Window()), CTX_OPTION_SYSTEM_CURSOR, 0};
    auto send = [&](int32_t command, uint32_t status) {
        fields.status = status;
        link.SendCommand(connection, command, event.Get(), &fields);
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
    link.OpenSection(objnames::PEN_SECTION, sizeof(PenSection), pen);
    WaitForSingleObject(start_.Get(), INFINITE);
    for (int32_t sensitivity = 101; pen.IsMapped() && sensitivity <= 100 + SAVES; ++sensitivity) {
        pen.As<PenSection>()->pen.pressureSensitivity = sensitivity;
        link.SendCommand(CMD_SAVE_PEN_SETTINGS);
        writtenSaves_ += WaitUntil([&] {
            const std::vector<uint8_t> file = readPenFile_();
            return file.size() == sizeof(PENSETTINGS) &&
                   std::memcmp(file.data() + offsetof(PENSETTINGS, pressureSensitivity), &sensitivity, 4) == 0;
        }, 5000);
    }
    savesDone_ = true;
}
