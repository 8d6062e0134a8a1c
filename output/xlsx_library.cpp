// The spreadsheet library, libxlsxwriter, opened when the first spreadsheet is written instead of
// at every start: the program is not linked to it, and the functions of it that the spreadsheet
// export calls are defined here, each handing its call on to the library's own. Loaded at the
// start, it and the cryptography library it needs took a good part of what the program added to
// the toolkit's own start-up, in time and memory (README, Performance).
//
// A function of the library that the export starts calling must be added below; the link fails
// until it is.
#include <dlfcn.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <type_traits>

namespace {

// The library by its soname (RASP_XLSXWRITER_LIBRARY, from the build), opened once; null when
// it cannot be.
void* Library() {
    static void* const library = ::dlopen(RASP_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    return library;
}

// Calls the library's function `name`, of the same type as `Stub`, the function of this file
// that stands for it; it is looked up once. Without the library nothing is done and the call
// fails as the library's functions fail: a null object, or an error code.
template <auto Stub, typename... Args>
auto Forward(const char* name, Args... args) {
    using Function = decltype(Stub);
    using Result = std::invoke_result_t<Function, Args...>;
    static const auto real = [name] {
        void* library = Library();
        return library ? reinterpret_cast<Function>(::dlsym(library, name)) : nullptr;
    }();
    if (real) return real(args...);
    errno = ELIBACC;
    if constexpr (std::is_pointer_v<Result>) {
        return static_cast<Result>(nullptr);
    } else if constexpr (!std::is_void_v<Result>) {
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
}

}  // namespace

extern "C" {

lxw_workbook* workbook_new(const char* filename) {
    return Forward<&workbook_new>("workbook_new", filename);
}

lxw_format* workbook_add_format(lxw_workbook* workbook) {
    return Forward<&workbook_add_format>("workbook_add_format", workbook);
}

lxw_worksheet* workbook_add_worksheet(lxw_workbook* workbook, const char* sheetname) {
    return Forward<&workbook_add_worksheet>("workbook_add_worksheet", workbook, sheetname);
}

lxw_error workbook_close(lxw_workbook* workbook) {
    return Forward<&workbook_close>("workbook_close", workbook);
}

char* lxw_strerror(lxw_error error_num) {
    return Forward<&lxw_strerror>("lxw_strerror", error_num);
}

void format_set_align(lxw_format* format, uint8_t alignment) {
    Forward<&format_set_align>("format_set_align", format, alignment);
}

void format_set_bg_color(lxw_format* format, lxw_color_t color) {
    Forward<&format_set_bg_color>("format_set_bg_color", format, color);
}

void format_set_bold(lxw_format* format) { Forward<&format_set_bold>("format_set_bold", format); }

void format_set_border(lxw_format* format, uint8_t style) {
    Forward<&format_set_border>("format_set_border", format, style);
}

void format_set_font_size(lxw_format* format, double size) {
    Forward<&format_set_font_size>("format_set_font_size", format, size);
}

void format_set_text_wrap(lxw_format* format) {
    Forward<&format_set_text_wrap>("format_set_text_wrap", format);
}

void format_set_underline(lxw_format* format, uint8_t style) {
    Forward<&format_set_underline>("format_set_underline", format, style);
}

void worksheet_fit_to_pages(lxw_worksheet* worksheet, uint16_t width, uint16_t height) {
    Forward<&worksheet_fit_to_pages>("worksheet_fit_to_pages", worksheet, width, height);
}

void worksheet_freeze_panes(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col) {
    Forward<&worksheet_freeze_panes>("worksheet_freeze_panes", worksheet, row, col);
}

lxw_error worksheet_repeat_rows(lxw_worksheet* worksheet, lxw_row_t first_row, lxw_row_t last_row) {
    return Forward<&worksheet_repeat_rows>("worksheet_repeat_rows", worksheet, first_row, last_row);
}

lxw_error worksheet_repeat_columns(lxw_worksheet* worksheet, lxw_col_t first_col,
                                   lxw_col_t last_col) {
    return Forward<&worksheet_repeat_columns>("worksheet_repeat_columns", worksheet, first_col,
                                              last_col);
}

lxw_error worksheet_merge_range(lxw_worksheet* worksheet, lxw_row_t first_row, lxw_col_t first_col,
                                lxw_row_t last_row, lxw_col_t last_col, const char* string,
                                lxw_format* format) {
    return Forward<&worksheet_merge_range>("worksheet_merge_range", worksheet, first_row, first_col,
                                           last_row, last_col, string, format);
}

lxw_error worksheet_set_column(lxw_worksheet* worksheet, lxw_col_t first_col, lxw_col_t last_col,
                               double width, lxw_format* format) {
    return Forward<&worksheet_set_column>("worksheet_set_column", worksheet, first_col, last_col,
                                          width, format);
}

lxw_error worksheet_set_row(lxw_worksheet* worksheet, lxw_row_t row, double height,
                            lxw_format* format) {
    return Forward<&worksheet_set_row>("worksheet_set_row", worksheet, row, height, format);
}

void worksheet_set_landscape(lxw_worksheet* worksheet) {
    Forward<&worksheet_set_landscape>("worksheet_set_landscape", worksheet);
}

void worksheet_set_paper(lxw_worksheet* worksheet, uint8_t paper_type) {
    Forward<&worksheet_set_paper>("worksheet_set_paper", worksheet, paper_type);
}

lxw_error worksheet_write_blank(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col,
                                lxw_format* format) {
    return Forward<&worksheet_write_blank>("worksheet_write_blank", worksheet, row, col, format);
}

lxw_error worksheet_write_number(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col,
                                 double number, lxw_format* format) {
    return Forward<&worksheet_write_number>("worksheet_write_number", worksheet, row, col, number,
                                            format);
}

lxw_error worksheet_write_string(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col,
                                 const char* string, lxw_format* format) {
    return Forward<&worksheet_write_string>("worksheet_write_string", worksheet, row, col, string,
                                            format);
}

}  // extern "C"
