// The lenient number reader on any text: what it reads is finite and within the text, and the
// general form of a Single reads back as that Single. A fraction reads as a finite value, and a
// whole number is never taken for one with a decimal comma. A field takes only values of its
// kind within its range.
#include "core/numtext.h"
#include "core/typedfield.h"
#include "fuzzsupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = inputText(data, size);
    const NumberScan scan = scanNumber(text);
    require(scan.used <= text.size(), "the reader passed the end of the text");
    require(std::isfinite(scan.value), "the reader gave a value that is not finite");
    require(readNumber(text) == scan.value, "readNumber and scanNumber differ");

    const Single v = readSingle(text);
    require(std::isfinite(v), "readSingle gave a value that is not finite");
    const std::string written = generalForm(v);
    require(readsWhollyAsNumber(written), "the general form is not one number");
    require(readSingle(written) == v, "the general form does not read back as the same Single");

    if (readsWhollyAsNumber(text)) {
        require(scan.used > 0, "a whole number read nothing");
        require(!decimalCommaRefusal({{"field", text}}), "a whole number has a decimal comma");
    }
    if (const auto fraction = numberOrFraction(text)) {
        require(std::isfinite(*fraction), "a fraction gave a value that is not finite");
    }
    for (const FieldKind kind : {FieldKind::whole, FieldKind::decimal}) {
        const FieldRule rule{"field", "a number", kind, -180, 180};
        const FieldRead read = readField(rule, text, "");
        if (!read.refusal) {
            require(read.value >= -180 && read.value <= 180,
                    "a field took a value beyond its range");
            require(kind == FieldKind::decimal || read.value == std::trunc(read.value),
                    "a whole field took a fraction");
        }
    }
    return 0;
}
