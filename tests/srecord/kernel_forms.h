#pragma once
// The forms of one of the reader's kernels, each with its name for the failure messages: the
// plain one everywhere, the SSE2 one where the processor has it.

namespace vantrix::test {

template <typename Function> struct KernelForm {
    const char* name;
    Function* run;
};

} // namespace vantrix::test
