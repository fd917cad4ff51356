/*
 * Builds the images of a cartridge with a menu: all files are read and checked, the plan is made
 * and printed, and then the images are composed and written. Reading goes on after a refusal, so
 * one run names every unfit file. Until compose_menu fills them, the images serve as scratch space
 * for the trials made while reading. The caller gets the plan only when the images are written.
 */
#include "run/run_menu.h"

#include <memory>
#include <vector>

#include "menu/menu_image.h"
#include "menu/menu_names.h"
#include "menu/menu_reader.h"
#include "menu/menu_text.h"
#include "output/chip_outputs.h"
#include "texts/console.h"
#include "texts/failure_texts.h"
#include "texts/warning_texts.h"

namespace {

// A file's warnings, and the failures of its walk, come after its name.
class file_diagnostics final : public diagnostics {
public:
    explicit file_diagnostics(const std::string& name) : name_(name) {}

    void warn(const warning& what) override
    {
        name_once();
        print_warning(what);
    }

    void name_once()
    {
        if (named_)
            return;
        named_ = true;
        print("Input filename:  \n");
        print(name_);
        print("\n\n");
    }

private:
    // A reference, so the name must outlive this object; read_inputs passes an element of
    // work.entries.
    const std::string& name_;
    bool named_ = false;
};

// Every file, in the order given; each that cannot go in is named with its
// refusal, and one failure then sums them up.
failure read_inputs(const job& work, std::vector<menu_input>& inputs, chip_images& scratch,
                    std::vector<refused_file>& refused)
{
    // Sized at once, so that inputs[at] belongs to work.entries[at].
    inputs.resize(work.entries.size());
    auto file = std::make_unique<crt_input>();
    auto record = std::make_unique<placement_record>();
    start_trial trial{scratch, *record};
    failure unfit{failure_kind::menu_unfit};
    for (std::size_t at = 0; at < inputs.size(); ++at) {
        file_diagnostics sink(work.entries[at]);
        failure what = read_menu_input(work.entries[at], *file, inputs[at], trial, sink);
        if (!what)
            continue;
        // The walk's failures do not name the file; the rest do.
        if (what.about.name.empty())
            sink.name_once();
        // In the summary `size` counts the refused files and `count` all of them, as in "2 of 5
        // files". The statuses are joined bit by bit: 1 and 16 would give 17.
        unfit.about.size += 1;
        unfit.about.earlier_status |= report_among(what);
        refused.push_back({work.entries[at], what});
    }
    unfit.about.count = std::int64_t(inputs.size());
    if (unfit.about.size > 0)
        return unfit;
    return check_entry_count(inputs.size());
}

void print_outputs(const job& work)
{
    print("U4 output file: \n");
    print(work.u4_name);
    print("\n\nU3 output file: \n");
    print(work.u3_name);
    print("\n\n");
}

}  // namespace

failure make_menu(const job& work, chip_images& images, std::optional<menu_plan>& made, std::vector<refused_file>& refused)
{
    std::vector<menu_input> inputs;
    if (failure what = read_inputs(work, inputs, images, refused))
        return what;
    menu_plan plan;
    if (failure what = plan_menu(inputs, menu_title(work.title_from), plan))
        return what;
    print_menu_table(plan);
    print_outputs(work);
    chip_outputs outputs{work.u4_name, work.u3_name, {}, {}};
    // Created only once the plan stands, so a menu that cannot be made creates no output.
    if (failure what = create_outputs(outputs, {}))
        return what;
    compose_menu(images, plan, inputs, work.pad_output);
    if (failure what = write_images(outputs, images))
        return what;
    print(menu_closing_line(plan));
    print("\n");
    // Moved last, because the closing line still reads the plan.
    made = std::move(plan);
    return {};
}
