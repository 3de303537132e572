// The error numbers of the failure reports; the catalog in run_frame.cc gives their texts.
#pragma once

namespace dialogue {

enum ErrorNumber : int {
  record_too_long = 22,  // an input line outgrew its buffer
  end_of_file = 24,
  close_error = 28,
  open_failure = 30,
  write_error = 38,
  read_error = 39,
  no_such_device = 42,
  name_error = 43,       // file name specification error
  read_only_write = 47,  // write to a file obtained for reading only
  list_syntax = 59,      // syntax error in number list
  conversion_error = 64,
  record_overflow = 66,  // a record buffer cannot grow
  console_event = 200,
  access_refused = 600,
  file_not_found = 602,
  too_many_files = 603,
};

}  // namespace dialogue
