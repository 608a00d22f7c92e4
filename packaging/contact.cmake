# Who the packages name: the project's contact for questions and reports (the copyright file's
# Upstream-Contact, the Windows uninstall entry's Contact) and the Debian package's maintainer, two roles
# that Debian keeps apart. The default contact is a placeholder, which the packages of a test build may
# carry; packages to publish (DISPATCH_PUBLISH, the publish preset) need real addresses.
set(DISPATCH_CONTACT "Dispatch board developers <dev@dispatch.invalid>" CACHE STRING
    "Name and address of the project's contact")
set(DISPATCH_MAINTAINER "" CACHE STRING "Name and address of the Debian package's maintainer; empty: the contact")
set(DISPATCH_HOMEPAGE "" CACHE STRING "The project's web address, if it has one")
option(DISPATCH_PUBLISH "Packages to publish: refuse placeholder contacts" OFF)

set(dispatch_maintainer "${DISPATCH_MAINTAINER}")
if(dispatch_maintainer STREQUAL "")
  set(dispatch_maintainer "${DISPATCH_CONTACT}")
endif()

# True when a "Name <address>" has no address that reaches anybody: none at all, or one in a domain that
# exists for examples and tests only (RFC 2606 and 6761: .invalid, .example, .test, localhost, example.com).
function(dispatch_placeholder_contact contact result)
  set(placeholder TRUE)
  if(contact MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@([^<>@ ]+)>$")
    string(TOLOWER "${CMAKE_MATCH_1}" domain)
    if(NOT domain MATCHES "(^|\\.)(invalid|example|test|localhost)$" AND NOT domain MATCHES "^example\\.(com|net|org)$")
      set(placeholder FALSE)
    endif()
  endif()
  set(${result} ${placeholder} PARENT_SCOPE)
endfunction()

dispatch_placeholder_contact("${DISPATCH_CONTACT}" contact_is_placeholder)
dispatch_placeholder_contact("${dispatch_maintainer}" maintainer_is_placeholder)
if(DISPATCH_PUBLISH AND (contact_is_placeholder OR maintainer_is_placeholder))
  message(FATAL_ERROR "Packages to publish need a real contact and maintainer, \"Name <address>\", not "
                      "\"${DISPATCH_CONTACT}\" and \"${dispatch_maintainer}\": set DISPATCH_CONTACT (and "
                      "DISPATCH_MAINTAINER where the maintainer is another).")
endif()

set(CPACK_PACKAGE_CONTACT "${DISPATCH_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${dispatch_maintainer}")
# Windows shows the Contact as support information: a placeholder is left out rather than shown.
if(contact_is_placeholder)
  set(CPACK_NSIS_CONTACT "")
else()
  set(CPACK_NSIS_CONTACT "${DISPATCH_CONTACT}")
endif()
# The project's address, where it has one: Debian's Homepage and Windows' "about" link.
if(NOT DISPATCH_HOMEPAGE STREQUAL "")
  set(CPACK_PACKAGE_HOMEPAGE_URL "${DISPATCH_HOMEPAGE}")
  set(CPACK_NSIS_URL_INFO_ABOUT "${DISPATCH_HOMEPAGE}")
endif()
