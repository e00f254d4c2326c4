#pragma once

#include "AddressSender.h"
#include "MenuCatalogue.h"
#include "ParamModel.h"

#include <memory>
#include <vector>

namespace orv::test {

// An address sender that records what it was asked to send and can fail on a chosen call.
class RecordingSender : public AddressSender {
public:
    bool online = true;
    int failOnCall = -1; // 0-based index of the send that fails
    std::vector<int> sent;
    std::vector<int> slots; // CurrentMode seen at each send
    const ParamModel* model = nullptr;

    bool IsOnline() const override { return online; }
    bool SendAddress(int addr) override {
        const int call = static_cast<int>(sent.size());
        sent.push_back(addr);
        if (model) slots.push_back(model->CurrentMode);
        return call != failOnCall;
    }
};

inline std::unique_ptr<ParamModel> FreshModel() {
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    BuildMenuCatalogue();
    return m;
}

} // namespace orv::test
