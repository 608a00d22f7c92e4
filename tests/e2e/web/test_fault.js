// The page of the board with faults: the step named by the address's "fault" parameter fails, through
// the environment variable that the faulty board reads.
'use strict';
Module.preRun = [() => {
  const fault = new URLSearchParams(location.search).get('fault');
  if (fault !== null) ENV.DISPATCH_TEST_FAULT = fault;
}];
